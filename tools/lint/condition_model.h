// A condition of <O> or <o> as the language is written: comparisons in
// parentheses, joined left to right by & and | (one precedence), each
// optionally after !, with parentheses for grouping. Read to find what can
// never hold, what lies outside a variable's range, and whether a block
// guards itself (its own changes make its condition false).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::lint {

struct Comparison {
  std::int64_t variable = 0;  // the %v on the left, or of X %v
  char op = '=';              // '=', 'x' (greater), 'y' (less) or 'X' (held)
  bool againstVariable = false;
  std::int64_t value = 0;     // the number on the right (as the reader reads it), or the %w
  std::int32_t offset = 0;    // of the '(' that opens it, in the command text
  std::int32_t valueOffset = 0;  // of the number on the right
  std::int32_t minus = -1;       // of a '-' before that number, which the reader ignores; -1 when none
  std::int32_t close = 0;        // of its ')'
  std::string text;              // as written, "(%0 = 1)"
};

// What a variable may hold as the conditions see it.
struct ValueRange {
  std::int64_t lowest = 0, highest = 0;
};

class Condition {
 public:
  const std::vector<Comparison>& comparisons() const { return comparisons_; }

  // Whether some values, each within its variable's range (and each held
  // flag 0 or 1), make the condition hold. fixed: values and held flags that
  // are known (nothing when not), which ranges do not limit. No value when
  // there are too many to try.
  using Known = std::function<std::optional<std::int64_t>(std::int64_t variable, bool held)>;
  std::optional<bool> canHold(const std::function<ValueRange(std::int64_t variable)>& range,
                              const Known& fixed) const;

  // The parse: nodes in post order.
  struct Node {
    enum Kind : std::uint8_t { Compare, Not, And, Or } kind = Compare;
    int comparison = 0;  // Compare: index into comparisons()
  };

 private:
  friend std::optional<Condition> ParseCondition(std::string_view command);
  bool evaluate(const std::function<std::int64_t(std::int64_t, bool)>& value) const;

  std::vector<Comparison> comparisons_;
  std::vector<Node> nodes_;
};

// The condition of the command text (the letter first); no value when it is
// not written in the language above (the command's own checks say why).
std::optional<Condition> ParseCondition(std::string_view command);

}  // namespace qv::lint
