/*
 * Turns the text of a condition into comparisons and a post-order list of nodes, then asks whether
 * some choice of values makes it true. A recursive descent parser fills both vectors through
 * references into the Condition being built, and a failed parse throws the half-filled object
 * away. canHold gathers candidate values for each variable and held flag, then evaluates the nodes
 * on combinations of them until one holds or none is left. evaluate relies on the parser's order,
 * in which operands come before their operator.
 */
#include "tools/lint/condition_model.h"

#include <algorithm>
#include <map>
#include <set>

namespace qv::lint {
namespace {

constexpr std::int64_t kMostTries = 100000;

// Left to right over the text, spaces skipped.
class ConditionParser {
 public:
  ConditionParser(std::string_view text, std::vector<Comparison>& comparisons, std::vector<Condition::Node>& nodes)
      : text_(text), comparisons_(comparisons), nodes_(nodes) {}

  // Starts after the letter and the one space that may follow it. Anything left after a complete
  // expression fails the parse, so (%0 = 1)) is refused.
  bool run() {
    at_ = text_.size() > 1 && text_[1] == ' ' ? 2 : 1;
    if (!expression()) return false;
    skipSpaces();
    return at_ == text_.size();
  }

 private:
  void skipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  char peek() {
    skipSpaces();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  // Wraps after each digit, so 40000 comes out as -25536 and 65537 as 1, and value stays small
  // however many digits there are. False when no digit follows the spaces.
  bool number(std::int64_t& value, std::int32_t& offset) {
    skipSpaces();
    offset = static_cast<std::int32_t>(at_);
    std::size_t from = at_;
    value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      // As the reader keeps it: 16 bits.
      value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value * 10 + (text_[at_] - '0')));
      ++at_;
    }
    return at_ > from;
  }
  bool variable(std::int64_t& v) {
    std::int32_t offset = 0;
    return take('%') && number(v, offset);
  }

  // Each operator is pushed after its right operand, which makes & and | group from the left: (a)
  // | (b) & (c) gives a b Or c And, read as ((a) | (b)) & (c).
  bool expression() {
    if (!unary()) return false;
    for (char op = peek(); op == '&' || op == '|'; op = peek()) {
      ++at_;
      if (!unary()) return false;
      nodes_.push_back({op == '&' ? Condition::Node::And : Condition::Node::Or, 0});
    }
    return true;
  }
  // A ! takes only the next group, so !(a) & (b) gives a Not b And.
  bool unary() {
    if (take('!')) {
      if (!unary()) return false;
      nodes_.push_back({Condition::Node::Not, 0});
      return true;
    }
    return group();
  }
  bool group() {
    skipSpaces();
    std::size_t open = at_;
    if (!take('(')) return false;
    // A % or X straight after the parenthesis means a comparison; anything else must be a nested
    // expression, as in ((%0 = 1) | (%1 = 2)).
    char next = peek();
    if (next == '%' || next == 'X') {
      Comparison c;
      c.offset = static_cast<std::int32_t>(open);
      if (!comparison(c) || !take(')')) return false;
      c.close = static_cast<std::int32_t>(at_ - 1);
      c.text = std::string(text_.substr(open, at_ - open));
      nodes_.push_back({Condition::Node::Compare, static_cast<int>(comparisons_.size())});
      comparisons_.push_back(std::move(c));
      return true;
    }
    return expression() && take(')');
  }
  bool comparison(Comparison& c) {
    if (take('X')) {
      c.op = 'X';
      return variable(c.variable);
    }
    if (!variable(c.variable)) return false;
    char op = peek();
    if (op != '=' && op != 'x' && op != 'y') return false;
    ++at_;
    c.op = op;
    if (peek() == '%') {
      c.againstVariable = true;
      c.valueOffset = static_cast<std::int32_t>(at_);
      return variable(c.value);
    }
    // The reader reads a number's '-' as nothing.
    skipSpaces();
    if (at_ < text_.size() && text_[at_] == '-') c.minus = static_cast<std::int32_t>(at_);
    while (at_ < text_.size() && text_[at_] == '-') ++at_;
    return number(c.value, c.valueOffset);
  }

  std::string_view text_;
  std::size_t at_ = 1;
  std::vector<Comparison>& comparisons_;
  std::vector<Condition::Node>& nodes_;
};

}  // namespace

std::optional<Condition> ParseCondition(std::string_view command) {
  Condition c;
  if (!ConditionParser(command, c.comparisons_, c.nodes_).run() || c.nodes_.empty()) return std::nullopt;
  return c;
}

// Runs the nodes on a stack of results. It needs at least one node, which ParseCondition ensures,
// or back() has nothing to read.
bool Condition::evaluate(const std::function<std::int64_t(std::int64_t, bool)>& value) const {
  std::vector<bool> stack;
  for (const Node& n : nodes_) {
    switch (n.kind) {
      case Node::Compare: {
        const Comparison& c = comparisons_[static_cast<std::size_t>(n.comparison)];
        if (c.op == 'X') {
          stack.push_back(value(c.variable, true) != 0);
          break;
        }
        std::int64_t left = value(c.variable, false);
        std::int64_t right = c.againstVariable ? value(c.value, false) : c.value;
        stack.push_back(c.op == '=' ? left == right : c.op == 'x' ? left > right : left < right);
        break;
      }
      case Node::Not:
        stack.back() = !stack.back();
        break;
      case Node::And:
      case Node::Or: {
        bool right = stack.back();
        stack.pop_back();
        stack.back() = n.kind == Node::And ? stack.back() && right : stack.back() || right;
        break;
      }
    }
  }
  return stack.back();
}

std::optional<bool> Condition::canHold(const std::function<ValueRange(std::int64_t)>& range,
                                       const Known& fixed) const {
  // The values worth trying: against numbers, each side of each number and
  // the ends of the range decide every comparison; a comparison of two
  // variables needs every value of both.
  std::map<std::pair<std::int64_t, bool>, std::set<std::int64_t>> tries;
  std::set<std::int64_t> everyValue;
  for (const Comparison& c : comparisons_) {
    if (c.op == 'X') {
      tries[{c.variable, true}].insert({0, 1});
      continue;
    }
    ValueRange r = range(c.variable);
    std::set<std::int64_t>& t = tries[{c.variable, false}];
    t.insert({r.lowest, r.highest});
    if (c.againstVariable) {
      everyValue.insert({c.variable, c.value});
      ValueRange w = range(c.value);
      tries[{c.value, false}].insert({w.lowest, w.highest});
    } else {
      // With a range of 0 to 9, (%0 x 5) tries 0, 4, 5, 6 and 9: any other value gives the same
      // answer as one of these.
      for (std::int64_t n : {c.value - 1, c.value, c.value + 1})
        if (n >= r.lowest && n <= r.highest) t.insert(n);
    }
  }
  std::vector<std::pair<std::int64_t, bool>> keys;
  std::vector<std::vector<std::int64_t>> values;
  std::int64_t total = 1;
  for (auto& [key, set] : tries) {
    std::optional<std::int64_t> known = fixed(key.first, key.second);
    std::vector<std::int64_t> list;
    if (known) {
      list.push_back(*known);
    } else if (!key.second && everyValue.count(key.first) > 0) {
      ValueRange r = range(key.first);
      // Tested before the list is built, so a huge range costs no memory.
      if (r.highest - r.lowest >= kMostTries) return std::nullopt;
      for (std::int64_t v = r.lowest; v <= r.highest; ++v) list.push_back(v);
    } else {
      list.assign(set.begin(), set.end());
    }
    // Two variables of 256 values each give 65536 combinations and are tried; two of 1000 give no
    // answer. Testing after each factor keeps the product far from overflow.
    total *= static_cast<std::int64_t>(list.size());
    if (total > kMostTries) return std::nullopt;
    keys.push_back(key);
    values.push_back(std::move(list));
  }
  std::vector<std::size_t> pick(keys.size(), 0);
  auto value = [&](std::int64_t variable, bool held) -> std::int64_t {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == std::pair{variable, held}) return values[i][pick[i]];
    return 0;
  };
  // Counts through the combinations like an odometer, pick[0] fastest: a place that reaches the
  // end of its list returns to 0 and carries to the next. When the last one wraps, everything has
  // been tried.
  while (true) {
    if (evaluate(value)) return true;
    std::size_t i = 0;
    while (i < pick.size() && ++pick[i] == values[i].size()) pick[i++] = 0;
    if (i == pick.size()) return false;
  }
}

}  // namespace qv::lint
