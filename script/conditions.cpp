// If, else-if and else: the O / o / E chain and its expression evaluator.
#include "script/conditions.h"

#include "book/message.h"
#include "script/command_handlers.h"
#include "script/page_build.h"
#include "script/scanner.h"
#include "script/variables.h"

namespace qv {

namespace {

constexpr int kStackCapacity = 10;

enum class OperandKind : std::uint8_t { Literal, Variable, Result };

struct Operand {
  std::int16_t value = 0;
  OperandKind kind = OperandKind::Literal;
};

struct Operator {
  char symbol = 0;
  std::int16_t depth = 0;
};

// The two stacks of one evaluation. Every access is bounded: a push onto a
// full stack is dropped, a pop from an empty one removes nothing.
class Evaluation {
 public:
  // Reads a copy of in, which the evaluation keeps close at hand.
  Evaluation(PageBuild& b, const ArgumentReader& in) : b_(b), in_(in) {}

  std::int32_t position() const { return in_.position(); }

  std::uint8_t Run() {
    in_.setPosition(in_.at(1) == ' ' ? 2 : 1);
    if (in_.atEnd()) return 0;
    for (char c = in_.take(); c != '\0'; c = in_.take()) Handle(c);
    return operandCount_ > 0 ? static_cast<std::uint8_t>(Top().value & 0xFF) : 0;
  }

 private:

  void Handle(char c) {
    switch (c) {
      case '(': ++depth_; return;
      case ')': CloseGroup(); return;
      case '&':
        if (TopValue() == 0)
          SkipGroup();
        else
          PushOperator('&');
        return;
      case '|':
        if (TopValue() != 0)
          SkipGroup();
        else
          PushOperator('|');
        return;
      case '!':
      case 'X': PushOperator(c); return;
      case '=':
      case 'x':
      case 'y':
        PushOperator(c);
        PushOperand({0, OperandKind::Literal});
        literalPending_ = true;
        return;
      case '%':
        if (!literalPending_)
          PushOperand({0, OperandKind::Variable});
        else if (operandCount_ > 0)
          Top().kind = OperandKind::Variable;
        return;
      default:
        if (c >= '0' && c <= '9') {
          literalPending_ = false;
          // A digit with no operand to belong to is dropped.
          if (operandCount_ > 0) Top().value = static_cast<std::int16_t>(Top().value * 10 + (c - '0'));
        }
        return;
    }
  }

  void CloseGroup() {
    if (operatorCount_ > 0 && TopOperator().depth == depth_ && IsComparison(TopOperator().symbol))
      Apply(TopOperator().symbol);
    --depth_;
    while (operatorCount_ > 0 && TopOperator().depth == depth_ && IsJoin(TopOperator().symbol))
      Apply(TopOperator().symbol);
  }

  // Passes over the right-hand group of a short-circuited & or |, stopping
  // on its closing parenthesis, which the evaluation then handles.
  void SkipGroup() {
    std::int32_t counter = depth_;
    for (char c = in_.peek(); c != '\0'; c = in_.peek()) {
      if (c == '(') ++counter;
      if (c == ')' && --counter == depth_) return;
      in_.take();
    }
  }

  static bool IsComparison(char c) { return c == '=' || c == 'x' || c == 'y' || c == 'X'; }
  static bool IsJoin(char c) { return c == '!' || c == '&' || c == '|'; }

  void Apply(char symbol) {
    PopOperator();
    switch (symbol) {
      case '=':
      case 'x':
      case 'y': {
        Operand right = PopOperand();
        std::int32_t rightValue = right.kind == OperandKind::Variable ? GetVariableValue(b_, right.value) : right.value;
        std::int32_t left = GetVariableValue(b_, PopOperand().value);
        bool holds = symbol == '=' ? left == rightValue : symbol == 'x' ? left > rightValue : left < rightValue;
        PushResult(holds);
        return;
      }
      case 'X': PushResult(GetHeldFlag(b_, PopOperand().value) != 0); return;
      case '!':
        if (operandCount_ > 0)
          Top().value = Top().value == 0 ? 1 : 0;
        else
          ShowMessage(b_.platform, "Can't remove an operand from an empty stack!");
        return;
      default: {
        bool right = (PopOperand().value & 0xFF) != 0;
        bool left = (PopOperand().value & 0xFF) != 0;
        PushResult(symbol == '&' ? left && right : left || right);
        return;
      }
    }
  }

  Operand& Top() { return operands_[operandCount_ - 1]; }
  Operator& TopOperator() { return operators_[operatorCount_ - 1]; }
  std::int16_t TopValue() { return operandCount_ > 0 ? Top().value : 0; }

  void PushOperand(Operand operand) {
    if (operandCount_ < kStackCapacity) operands_[operandCount_++] = operand;
    if (operandCount_ == kStackCapacity) ShowMessage(b_.platform, "Operands stack overflow");
  }

  void PushResult(bool value) { PushOperand({static_cast<std::int16_t>(value ? 1 : 0), OperandKind::Result}); }

  void PushOperator(char symbol) {
    if (operatorCount_ < kStackCapacity) operators_[operatorCount_++] = {symbol, depth_};
    if (operatorCount_ == kStackCapacity) ShowMessage(b_.platform, "Operators stack overflow");
  }

  // An empty stack yields what was left in its bottom entry.
  Operand PopOperand() {
    if (operandCount_ == 0) {
      ShowMessage(b_.platform, "Can't remove an operand from an empty stack!");
      return operands_[0];
    }
    return operands_[--operandCount_];
  }

  void PopOperator() {
    if (operatorCount_ == 0) {
      ShowMessage(b_.platform, "Can't remove an operator from an empty stack!");
      return;
    }
    --operatorCount_;
  }

  PageBuild& b_;
  ArgumentReader in_;
  Operand operands_[kStackCapacity];
  std::int16_t operandCount_ = 0;
  Operator operators_[kStackCapacity];
  std::int16_t operatorCount_ = 0;
  std::int16_t depth_ = 0;
  bool literalPending_ = false;
};

CommandOutcome If(PageBuild& b, const Command& c) {
  ArgumentReader in = c.text;
  std::uint8_t value = EvaluateCondition(b, in);
  b.scanner.lastCondition = value;
  return ReturnAtOnce(value);
}

// Evaluated only when no earlier condition of the chain held; the flag
// starts at 1, so an else-if without an if shows nothing.
CommandOutcome ElseIf(PageBuild& b, const Command& c) {
  if (b.scanner.lastCondition != 0) return ReturnAtOnce(0);
  return If(b, c);
}

CommandOutcome Else(PageBuild& b, const Command&) { return ReturnAtOnce(b.scanner.lastCondition == 0 ? 1 : 0); }

}  // namespace

CommandHandler ConditionCommandHandler(char letter) {
  switch (letter) {
    case 'O': return If;
    case 'o': return ElseIf;
    case 'E': return Else;
    default: return nullptr;
  }
}

std::uint8_t EvaluateCondition(PageBuild& b, ArgumentReader& in) {
  Evaluation evaluation(b, in);
  std::uint8_t value = evaluation.Run();
  in.setPosition(evaluation.position());
  return value;
}

}  // namespace qv
