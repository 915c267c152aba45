// What the reader's scanner makes of a paragraph otherwise than it looks:
// a command cut short by a '<' or a '}', blocks in braces that do not pair
// up, a condition with no block after it, and the spaces it drops after a
// command or a block, which run two words together.
#include <string>

#include "script/command_table.h"
#include "tools/lint/lint_checks.h"

namespace qv::lint {
namespace {

constexpr std::size_t kNone = std::string::npos;

bool IsWordCharacter(char c) { return c != ' ' && c != '<' && c != '>' && c != '{' && c != '}' && c != '\0'; }

bool MaySkip(char letter) { return letter == 'O' || letter == 'o' || letter == 'E' || letter == 'u'; }

// Commands that show nothing between the words around them, so that a word
// before and a word after run together when the space after is dropped.
bool ShowsNothingBetween(const ParsedCommand& cmd) {
  const CommandSpec* spec = FindCommand(cmd.letter);
  if (spec == nullptr) return true;  // unknown, ignored (F I K) or empty
  switch (spec->family) {
    case CommandFamily::Style:
    case CommandFamily::Sound:
    case CommandFamily::PageTarget:
    case CommandFamily::Condition:
      return true;
    case CommandFamily::Layout:
      return cmd.letter == 'G';
    case CommandFamily::RestartPoint:
      return cmd.letter == 's';
    case CommandFamily::Variable:
      return cmd.letter != 'l' && !cmd.hotword;
    default:
      return false;
  }
}

class TextReading {
 public:
  TextReading(LintContext& c, const ParagraphCommands& pc) : c_(c), pc_(pc), text_(pc.source->text.text) {}

  void run() {
    braces();
    for (std::size_t i = 0; i < pc_.placed.size(); ++i) command(pc_.placed[i], pc_.parsed[i]);
  }

 private:
  bookc::Location at(std::size_t i) const { return pc_.source->text.place(i); }
  char character(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // The word that ends just before index end, or begins at index begin.
  std::string wordBefore(std::size_t end) const {
    std::size_t begin = end;
    while (begin > 0 && IsWordCharacter(text_[begin - 1])) --begin;
    return text_.substr(begin, end - begin);
  }
  std::string wordFrom(std::size_t begin) const {
    std::size_t end = begin;
    while (end < text_.size() && IsWordCharacter(text_[end])) ++end;
    return text_.substr(begin, end - begin);
  }
  // After a command's '>' (and the '{' of its block): the first word, when
  // spaces stand before it, which the scanner drops; kNone when none.
  std::size_t swallowedBefore(std::size_t close) const {
    std::size_t i = close + 1;
    if (character(i) == '{') ++i;
    std::size_t word = i;
    while (character(word) == ' ') ++word;
    return word > i && IsWordCharacter(character(word)) ? word : kNone;
  }

  void braces() {
    bool inCommand = false;
    std::size_t commandOpen = 0;
    std::size_t blockOpen = kNone;
    int nested = 0;  // '{' reported inside a block: their '}' are not reported again
    for (std::size_t i = 0; i < text_.size(); ++i) {
      char ch = text_[i];
      if (inCommand) {
        if (ch == '<') {
          c_.error(at(commandOpen), "'<' inside a command: the reader drops the command begun here and starts "
                                    "another (is its '>' missing?)");
          commandOpen = i;
        } else if (ch == '>') {
          inCommand = false;
        } else if (ch == '}') {
          c_.error(at(i), "'}' inside a command: the reader drops the command begun at column " +
                              std::to_string(at(commandOpen).column) + " unrun (is its '>' missing?)");
          inCommand = false;
          blockOpen = kNone;
        }
        continue;
      }
      if (ch == '<') {
        inCommand = true;
        commandOpen = i;
      } else if (ch == '{') {
        if (blockOpen != kNone) {
          c_.error(at(i), "'{' inside a block: blocks do not nest, so the first '}' ends the block begun at column " +
                              std::to_string(at(blockOpen).column) + ", and a skipped block shows what follows it; close each block "
                              "before the next begins");
          ++nested;
        } else {
          blockOpen = i;
        }
      } else if (ch == '}') {
        if (blockOpen != kNone)
          closeBrace(i);
        else if (nested > 0)
          --nested;
        else
          c_.warn(at(i), "'}' without a '{' before it: the reader ends the word here and drops the spaces after it; remove it");
        blockOpen = kNone;
      }
    }
    if (blockOpen != kNone)
      c_.error(at(blockOpen), "block not closed with '}': when the command before it is false, the reader skips "
                              "the rest of the paragraph; close it with '}'");
  }

  void closeBrace(std::size_t i) {
    std::size_t next = swallowedBefore(i);
    if (next == kNone || i == 0 || !IsWordCharacter(text_[i - 1])) return;
    std::string before = wordBefore(i), after = wordFrom(next);
    c_.warn(at(i), "the space after '}' is swallowed: the reader drops the spaces after a block, so '" + before +
                       "' runs into '" + after + "' ('" + before + after + "'); write the space before the '}'");
  }

  void command(const PlacedCommand& placed, const ParsedCommand& cmd) {
    std::string shown = "<" + placed.text + ">";
    if (MaySkip(cmd.letter)) {
      std::size_t next = placed.close + 1;
      while (character(next) == ' ') ++next;
      if (character(next) != '{')
        c_.error(at(placed.open), shown + " is not followed by a block in braces: when it is false the reader "
                                          "skips everything up to the next '}'; write {...} after it");
    }
    bool glued = placed.open > 0 && IsWordCharacter(text_[placed.open - 1]);
    std::size_t next = swallowedBefore(placed.close);
    if (cmd.letter == 'l') {
      showValue(placed, cmd, shown, glued, next);
      return;
    }
    if (!glued || next == kNone || !ShowsNothingBetween(cmd)) return;
    std::string before = wordBefore(placed.open), after = wordFrom(next);
    c_.warn(at(placed.open), "the space after " + shown + " is swallowed: the reader drops the spaces after a "
                             "command, so '" + before + "' runs into '" + after + "' ('" + before + after +
                             "'); write <a> after the command, or the space before it");
  }

  // A value is shown as a word of its own: a text value with no space before
  // it, a number with one, and neither with one after.
  void showValue(const PlacedCommand& placed, const ParsedCommand& cmd, const std::string& shown, bool glued,
                 std::size_t next) {
    if (cmd.variables.empty()) return;
    std::int64_t v = cmd.variables.front().variable;
    if (v < 0 || v >= static_cast<std::int64_t>(c_.book.variables.size())) return;
    const bookc::VariableSource& var = c_.book.variables[static_cast<std::size_t>(v)];
    if (var.kind == kPictureVariable) return;
    std::string value = var.kind == kTextVariable && !var.values.empty() ? var.values.front().text : "";
    if (glued && var.kind == kTextVariable) {
      std::string before = wordBefore(placed.open);
      c_.warn(at(placed.open), "no space before " + shown + ": a text variable's value is shown with none, so '" +
                                   before + "' runs into it ('" + before + value + "'); write a space before the command");
    }
    if (next != kNone) {
      std::string after = wordFrom(next);
      std::string example = var.kind == kTextVariable && !value.empty() ? " ('" + value + after + "')" : "";
      c_.warn(at(placed.close), "the space after " + shown + " is swallowed: the reader drops the spaces after a "
                                "command, so the value runs into '" + after + "'" + example +
                                "; write <a> after the command");
    }
  }

  LintContext& c_;
  const ParagraphCommands& pc_;
  const std::string& text_;
};

}  // namespace

void LintTextReading(LintContext& c) {
  for (const ParagraphCommands& pc : c.graph.commands) TextReading(c, pc).run();
}

}  // namespace qv::lint
