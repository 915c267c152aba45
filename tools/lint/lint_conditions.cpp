// Conditions and values against what the variables can hold: a comparison
// or a stored value outside a variable's range, a word or a '-' the
// condition reads as nothing, a condition that can never hold, and an else
// with no if before it.
#include <string>

#include "tools/lint/condition_model.h"
#include "tools/lint/lint_checks.h"
#include "tools/lint/variable_ranges.h"

namespace qv::lint {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Checks one condition. It keeps references to the context, paragraph and command, so these must
// outlive it. reported_ is the state its steps share: once a finding is out, the test of the
// condition as a whole is left out.
class ConditionChecks {
 public:
  ConditionChecks(LintContext& c, const ParagraphCommands& pc, const PlacedCommand& placed)
      : c_(c), pc_(pc), placed_(placed), text_(placed.text) {}

  // The words come before the parse because (%0 = lit) does not parse and would otherwise end the
  // run with nothing said.
  void run() {
    words();
    std::optional<Condition> condition = ParseCondition(text_);
    if (!condition) return;
    for (const Comparison& comparison : condition->comparisons()) compare(comparison);
    // A comparison that never holds often makes the whole condition impossible too; one message
    // for that is enough.
    if (reported_) return;
    auto range = [this](std::int64_t v) { return RangeOf(c_.book, v); };
    auto none = [](std::int64_t, bool) { return std::optional<std::int64_t>(); };
    // Catches what compare() cannot: in (%0 = 1) & (%0 = 2) each part can hold, but not both. No
    // value, meaning too many combinations, is not equal to false and so gives no warning.
    if (condition->canHold(range, none) == false)
      warn(0, "<" + std::string(1, text_[0]) + " " + body() +
                  "> can never hold, whatever the variables hold: its block is never shown");
  }

 private:
  void warn(std::int32_t offset, std::string message) {
    reported_ = true;
    c_.warn(LintContext::place(pc_, placed_, offset), std::move(message));
  }
  void error(std::int32_t offset, std::string message) {
    reported_ = true;
    c_.error(LintContext::place(pc_, placed_, offset), std::move(message));
  }
  std::string body() const {
    std::size_t from = text_.size() > 1 && text_[1] == ' ' ? 2 : 1;
    std::size_t to = text_.find_last_not_of(' ');
    return to == std::string::npos || to < from ? std::string() : text_.substr(from, to + 1 - from);
  }

  // The reader's conditions hold no words: the letters of one are read as
  // nothing, or as the operators x, y and X.
  void words() {
    // Starts at 1 to pass over the command letter. A word is the longest run of letters, so x
    // alone is an operator but xy is an error.
    for (std::size_t i = 1; i < text_.size();) {
      if (!IsLetter(text_[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text_.size() && IsLetter(text_[end])) ++end;
      std::string word = text_.substr(i, end - i);
      if (word != "x" && word != "y" && word != "X")
        error(static_cast<std::int32_t>(i), "'" + word + "' in a condition is not read as a word: the reader reads "
                                                "only numbers, %v and the operators = x y X ! & |" +
                                                valueHint(i, word));
      i = end;
    }
  }
  // "; for the value lit write its number: (%0 = 1)" when the variable compared has that value.
  std::string valueHint(std::size_t at, const std::string& word) const {
    // The nearest % before the word is taken as the variable it is compared with: %0 in (%0 =
    // lit).
    std::size_t percent = text_.rfind('%', at);
    if (percent == std::string::npos) return std::string();
    std::int64_t v = 0;
    std::size_t digit = percent + 1;
    if (digit >= text_.size() || text_[digit] < '0' || text_[digit] > '9') return std::string();
    // The limit keeps a long row of digits from overflowing v, which stops growing once it reaches
    // 100000.
    for (; digit < text_.size() && text_[digit] >= '0' && text_[digit] <= '9' && v < 100000; ++digit)
      v = v * 10 + (text_[digit] - '0');
    if (v >= static_cast<std::int64_t>(c_.book.variables.size())) return std::string();
    const bookc::VariableSource& var = c_.book.variables[static_cast<std::size_t>(v)];
    // A value's number is its place in the list, from 0: with the values off and lit, lit is 1.
    for (std::size_t i = 0; i < var.values.size(); ++i)
      if (var.values[i].text == word)
        return "; for the value " + word + " write its number: (%" + std::to_string(v) + " = " + std::to_string(i) + ")";
    return std::string();
  }

  void compare(const Comparison& k) {
    if (k.minus >= 0)
      warn(k.minus, "'-' is read as nothing in a condition: " + k.text + " compares with " + std::to_string(k.value) +
                        ", not -" + std::to_string(k.value));
    // These two forms have no number to hold against the range. A '-' does not end the check: the
    // number is still tested without it.
    if (k.op == 'X' || k.againstVariable) return;
    ValueRange r = RangeOf(c_.book, k.variable);
    std::int64_t n = k.value;
    // For a range of 0 to 3, x 3 and y 0 never hold and y 4 always does, while x 2 still has 3 to
    // match. An x that always holds needs a number below the range, which wrapping can give: x
    // 40000 is read as x -25536.
    bool never = (k.op == '=' && (n < r.lowest || n > r.highest)) || (k.op == 'x' && n >= r.highest) ||
                 (k.op == 'y' && n <= r.lowest);
    bool always = (k.op == 'x' && n < r.lowest) || (k.op == 'y' && n > r.highest);
    if (!never && !always) return;
    std::string message = k.text + (never ? " never holds: " : " always holds: ") + DescribeRange(c_.book, k.variable);
    // Null when the number after % names no variable of the book, which the parser does not check.
    const bookc::VariableSource* var =
        k.variable >= 0 && k.variable < static_cast<std::int64_t>(c_.book.variables.size())
            ? &c_.book.variables[static_cast<std::size_t>(k.variable)]
            : nullptr;
    if (var != nullptr && var->kind == kTextVariable && var->values.empty() && k.op == '=' && n == 1)
      message += "; to test whether it is held, write (X %" + std::to_string(k.variable) + ")";
    warn(k.offset, message);
  }

  LintContext& c_;
  const ParagraphCommands& pc_;
  const PlacedCommand& placed_;
  const std::string& text_;
  bool reported_ = false;
};

// <R %v k> with k outside the variable's range stores the nearest end.
void StoredValues(LintContext& c, const ParagraphCommands& pc, const PlacedCommand& placed, const ParsedCommand& cmd) {
  if (cmd.variables.empty()) return;
  std::int64_t v = cmd.variables.front().variable;
  if (v < 0 || v >= static_cast<std::int64_t>(c.book.variables.size())) return;
  ValueRange r = RangeOf(c.book, v);
  for (const NumberRef& k : cmd.values) {
    std::int64_t kept = Clamped(r, k.value);
    // With a range of 0 to 3, 7 is kept as 3 and reported, while 2 comes back unchanged.
    if (kept == k.value) continue;
    c.warn(LintContext::place(pc, placed, k.offset),
           "<R %" + std::to_string(v) + " " + std::to_string(k.value) + "> stores " + std::to_string(kept) +
               ", not " + std::to_string(k.value) + ": " + DescribeRange(c.book, v));
  }
}

}  // namespace

void LintConditions(LintContext& c) {
  for (const ParagraphCommands& pc : c.graph.commands) {
    bool chain = false;  // an <O> came before in this paragraph
    for (std::size_t i = 0; i < pc.parsed.size(); ++i) {
      const PlacedCommand& placed = pc.placed[i];
      const ParsedCommand& cmd = pc.parsed[i];
      switch (cmd.letter) {
        case 'O':
          chain = true;
          ConditionChecks(c, pc, placed).run();
          break;
        case 'o':
        case 'E':
          // The first <O> sets chain, and it stays set to the end of the paragraph, even past an
          // <E>. While it is unset, an <o> gets this error only and its condition is not checked.
          if (!chain) {
            c.error(LintContext::place(pc, placed, 0),
                    std::string("<") + cmd.letter + "> with no <O> before it in this paragraph: a paragraph starts as " +
                        "if a condition had held, so the reader always skips this block; begin the chain with <O>");
          } else if (cmd.letter == 'o') {
            ConditionChecks(c, pc, placed).run();
          }
          break;
        case 'R':
          StoredValues(c, pc, placed, cmd);
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace qv::lint
