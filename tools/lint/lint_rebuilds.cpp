// Changes that run again each time a page is built: a page of the main
// story is built again when the reader comes back to it from the character
// page or a page of the menu, and when the reader starts again where it
// stopped. A relative change or a dice roll made as the page is built is
// then made twice, unless a visit guard (a block whose own changes make its
// condition false) keeps it to the first build.
#include <map>
#include <string>

#include "tools/lint/condition_model.h"
#include "tools/lint/lint_checks.h"
#include "tools/lint/variable_ranges.h"

namespace qv::lint {
namespace {

bool MaySkip(char letter) { return letter == 'O' || letter == 'o' || letter == 'E' || letter == 'u'; }

// The commands of one paragraph and the block each stands in.
class PageChanges {
 public:
  PageChanges(LintContext& c, const ParagraphCommands& pc) : c_(c), pc_(pc) {
    const std::string& text = pc.source->text.text;
    for (std::size_t i = 0; i < pc.placed.size(); ++i) {
      int block = -1;
      for (std::size_t j = i; j-- > 0;) {
        if (!MaySkip(pc.parsed[j].letter)) continue;
        // A block runs from its command's '>' to the next '}'.
        std::size_t end = text.find('}', pc.placed[j].close);
        if (end == std::string::npos || end > pc.placed[i].open) block = static_cast<int>(j);
        break;
      }
      blockOf_.push_back(block);
    }
  }

  void run() {
    for (std::size_t i = 0; i < pc_.parsed.size(); ++i) {
      const ParsedCommand& cmd = pc_.parsed[i];
      if (cmd.hotword || cmd.variables.empty()) continue;
      bool relative = cmd.letter == 'r';
      bool rolled = cmd.letter == 'R' && rolls(cmd);
      if (!relative && !rolled) continue;
      if (guarded(i)) continue;
      std::int64_t v = cmd.variables.front().variable;
      std::string what = "<" + pc_.placed[i].text + ">";
      c_.warn(LintContext::place(pc_, pc_.placed[i], 0),
              what + (rolled ? " rolls %" : " changes %") + std::to_string(v) + name(v) +
                  " again each time this page is built (the reader builds it again on its way back from the "
                  "character page or the menu, and when it starts again here): make the change on the choice that "
                  "leads here, or guard it to run once a visit, <O (%f = 0) >{" +
                  what + " <R %f 1>} with a variable %f of its own");
    }
  }

 private:
  std::string name(std::int64_t v) const {
    if (v < 0 || v >= static_cast<std::int64_t>(c_.book.variables.size())) return std::string();
    return " (" + c_.book.variables[static_cast<std::size_t>(v)].name + ")";
  }
  // <R %v z>: not a number, and not a copy of another variable.
  static bool rolls(const ParsedCommand& cmd) {
    if (!cmd.values.empty()) return false;
    for (const VariableRef& r : cmd.variables)
      if (r.use == VariableUse::Copy) return false;
    return true;
  }

  // A block of <O> or <o> whose condition fails once the page has run: its
  // own changes, then the changes outside every block after it and, as the
  // next build begins, before it.
  bool guarded(std::size_t i) const {
    int block = blockOf_[i];
    if (block < 0) return false;
    const ParsedCommand& head = pc_.parsed[static_cast<std::size_t>(block)];
    if (head.letter != 'O' && head.letter != 'o') return false;
    std::optional<Condition> condition = ParseCondition(pc_.placed[static_cast<std::size_t>(block)].text);
    if (!condition) return false;
    Known known;
    for (std::size_t j = 0; j < pc_.parsed.size(); ++j)
      if (blockOf_[j] == block) apply(j, known);
    for (std::size_t j = static_cast<std::size_t>(block) + 1; j < pc_.parsed.size(); ++j)
      if (blockOf_[j] < 0) apply(j, known);
    for (std::size_t j = 0; j < static_cast<std::size_t>(block); ++j)
      if (blockOf_[j] < 0) apply(j, known);
    // A change in another block may or may not have run.
    for (std::size_t j = 0; j < pc_.parsed.size(); ++j)
      if (blockOf_[j] >= 0 && blockOf_[j] != block) forget(j, known);
    auto range = [this](std::int64_t v) { return RangeOf(c_.book, v); };
    auto fixed = [&known](std::int64_t v, bool held) -> std::optional<std::int64_t> {
      auto it = known.find({v, held});
      if (it == known.end() || !it->second) return std::nullopt;
      return *it->second;
    };
    return condition->canHold(range, fixed) == false;
  }

  // Per variable and held flag: its value after the page, or nothing when not known.
  using Known = std::map<std::pair<std::int64_t, bool>, std::optional<std::int64_t>>;

  void apply(std::size_t j, Known& known) const {
    const ParsedCommand& cmd = pc_.parsed[j];
    if (cmd.hotword || cmd.variables.empty()) return;
    std::int64_t v = cmd.variables.front().variable;
    bool number = v >= 0 && v < static_cast<std::int64_t>(c_.book.variables.size()) &&
                  c_.book.variables[static_cast<std::size_t>(v)].kind == kNumberVariable;
    switch (cmd.letter) {
      case 'N':
      case 'Q':
        // A number's held flag is its low byte: its value is not known then.
        if (number) known[{v, false}] = std::nullopt;
        known[{v, true}] = cmd.letter == 'N' ? 1 : 0;
        return;
      case 'R':
        if (cmd.values.empty()) {
          known[{v, false}] = std::nullopt;  // a copy or a roll
        } else {
          known[{v, false}] = Clamped(RangeOf(c_.book, v), cmd.values.front().value);
        }
        if (number) known[{v, true}] = std::nullopt;
        return;
      case 'r':
        known[{v, false}] = std::nullopt;
        if (number) known[{v, true}] = std::nullopt;
        return;
      default:
        return;
    }
  }
  void forget(std::size_t j, Known& known) const {
    const ParsedCommand& cmd = pc_.parsed[j];
    if (cmd.hotword || cmd.variables.empty()) return;
    std::int64_t v = cmd.variables.front().variable;
    if (cmd.letter == 'N' || cmd.letter == 'Q') known[{v, true}] = std::nullopt;
    if (cmd.letter == 'R' || cmd.letter == 'r') known[{v, false}] = std::nullopt;
  }

  LintContext& c_;
  const ParagraphCommands& pc_;
  std::vector<int> blockOf_;  // per command: the command whose block it stands in, or -1
};

}  // namespace

void LintRebuilds(LintContext& c) {
  for (const ParagraphCommands& pc : c.graph.commands)
    if (c.graph.inStory[static_cast<std::size_t>(pc.source->number)]) PageChanges(c, pc).run();
}

}  // namespace qv::lint
