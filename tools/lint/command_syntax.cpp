/*
 * Builds the written forms of a command from its spec, and names the command families.
 * CommandSyntax chooses by argument shape and returns one string for each form, joining the shared
 * beginning and choice ending with the words from NumberName and the nested groups from
 * MoreGroups.
 */
#include "tools/lint/command_syntax.h"

namespace qv::lint {
namespace {

const char* NumberName(ArgumentRole role) {
  switch (role) {
    case ArgumentRole::Sound: return "sound";
    case ArgumentRole::Picture: return "picture";
    case ArgumentRole::Alignment: return "alignment";
    case ArgumentRole::Target: return "target";
    default: return "k";
  }
}

// Groups after the first, each inside the one before: " [(x) target [(x) target]]".
std::string MoreGroups(const std::string& group, int more) {
  // Each call wraps one more optional group around the rest: "(answer) target" with more 2 gives "
  // [(answer) target [(answer) target]]", and 0 or less ends the recursion with nothing.
  if (more <= 0) return std::string();
  return " [" + group + MoreGroups(group, more - 1) + "]";
}

}  // namespace

std::vector<std::string> CommandSyntax(const CommandSpec& spec) {
  const std::string open = std::string("<") + spec.letter;
  // This piece carries the closing '>', so a form that ends in it must not add another.
  const std::string choice = " \"label\" target>";
  // There is no default case, so a compiler that checks enum switches can point out a new shape
  // that lacks its forms.
  switch (spec.shape) {
    case ArgumentShape::None: return {open + ">"};
    case ArgumentShape::Number: return {open + " " + NumberName(spec.number) + ">"};
    case ArgumentShape::Button: return {open + choice, open + " picture target>"};
    case ArgumentShape::Dice:
      // <L> reads up to three bands as <d> does, but rolls only its first.
      return {open + " \"label\" (threshold) target" +
              MoreGroups("(threshold) target", spec.rolledBands - 1) + " failure>"};
    case ArgumentShape::Answers:
      // The first group is written out because it is required, so only kAnswerGroups - 1 optional
      // ones follow.
      return {open + " (answer) target" + MoreGroups("(answer) target", kAnswerGroups - 1) + " failure>"};
    case ArgumentShape::Condition: return {open + " condition>"};
    case ArgumentShape::HeldFlag: return {open + " %v>", open + " %v" + choice};
    case ArgumentShape::SetValue:
      return {open + " %v k>", open + " %v %w>", open + " %v z>", open + " %v k" + choice};
    case ArgumentShape::AddValue: return {open + " %v k>", open + " %v k" + choice};
    case ArgumentShape::ShowValue: return {open + " %v>"};
    case ArgumentShape::RecordPoint: return {open + " *k>"};
    case ArgumentShape::OfferPoint: return {open + " *k \"label\">"};
  }
  return {};
}

// The names are string literals, so the pointer stays valid and the caller frees nothing.
const char* FamilyName(CommandFamily family) {
  switch (family) {
    case CommandFamily::Style: return "Style";
    case CommandFamily::Layout: return "Layout";
    case CommandFamily::Picture: return "Pictures";
    case CommandFamily::Sound: return "Sounds";
    case CommandFamily::Title: return "Titles";
    case CommandFamily::PageTarget: return "Next and Prev";
    case CommandFamily::Condition: return "Conditions";
    case CommandFamily::Hotword: return "Choices";
    case CommandFamily::Variable: return "Variables";
    case CommandFamily::RestartPoint: return "Restart points";
  }
  return "";
}

}  // namespace qv::lint
