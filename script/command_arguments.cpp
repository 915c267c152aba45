#include "script/command_arguments.h"

namespace qv {

namespace {

// One command's arguments, read in the order the reader takes them. The
// shapes read at most kMostArguments of them.
class ArgumentCollector {
 public:
  ArgumentCollector(ArgumentReader& in, CommandArguments& out) : in_(in), out_(out) {
    out_.count = 0;
    out_.hotword = false;
  }
  ~ArgumentCollector() { out_.end = in_.position(); }

  ArgumentReader& in() { return in_; }

  Argument& add(ArgumentRole role, std::int8_t group = 0) {
    Argument& a = out_.items[out_.count++];
    std::int32_t at = in_.position();
    a = {role, group, false, false, at, at, at, 0, 0, 0};
    return a;
  }
  Argument& number(ArgumentRole role, std::int8_t group = 0) {
    Argument& a = add(role, group);
    NumberRead n = in_.readNumber();
    a.value = n.value;
    a.given = n.digits;
    a.end = in_.position();
    return a;
  }
  Argument& text(ArgumentRole role, char end, std::int8_t group = 0) {
    Argument& a = add(role, group);
    TextRead t = in_.readUpTo(end);
    a.length = t.length;
    a.closed = t.closed;
    a.end = in_.position();
    return a;
  }
  // SkipPast to the character that the arguments follow.
  void mark(char c) {
    Argument& a = add(ArgumentRole::Mark);
    a.mark = c;
    a.given = in_.skipPast(c);
    a.end = in_.position();
  }
  // A hotword's control, a quoted label or a picture number (which may be
  // written $picture), then the target it leads to.
  void control() {
    std::int32_t start = in_.position();
    if (in_.skipIf('"')) {
      text(ArgumentRole::Label, '"').start = start;
    } else {
      in_.skipIf('$');
      number(ArgumentRole::Picture).start = start;
    }
    in_.skipIf(' ');
    number(ArgumentRole::Target);
  }
  // After a variable command's value: anything more is a hotword part, and
  // the change waits until that hotword is chosen.
  void deferredHotword() {
    in_.skipIf(' ');
    if (in_.atEnd()) return;
    out_.hotword = true;
    control();
  }
  // A dice band: its threshold (the '(' before it passed over already) and target.
  void band(std::int8_t group) {
    Argument& threshold = number(ArgumentRole::Threshold, group);
    threshold.start = threshold.offset - 1;
    threshold.closed = in_.skipIf(')');
    in_.skipIf(' ');
    number(ArgumentRole::Target, group);
    in_.skipIf(' ');
  }
  // An "(answer) p" group, its '(' passed over already.
  void answer(std::int8_t group) {
    text(ArgumentRole::Answer, ')', group);
    in_.skipIf(' ');
    number(ArgumentRole::Target, group);
    in_.skipIf(' ');
  }

 private:
  ArgumentReader& in_;
  CommandArguments& out_;
};

void ReadDice(ArgumentCollector& c) {
  c.mark('"');
  c.text(ArgumentRole::Label, '"');
  c.mark('(');
  c.band(0);
  for (std::int8_t group = 1; group < kDiceBands && c.in().skipIf('('); ++group) c.band(group);
  c.number(ArgumentRole::Failure);
}

void ReadAnswers(ArgumentCollector& c) {
  c.mark('(');
  c.answer(0);
  for (std::int8_t group = 1; group < kAnswerGroups && c.in().skipIf('('); ++group) c.answer(group);
  c.number(ArgumentRole::Failure);
}

// <R %v k>, <R %v %w>, <R %v z>, and <r %v k>.
void ReadValue(ArgumentCollector& c, bool set) {
  c.mark('%');
  c.number(ArgumentRole::Variable);
  ArgumentReader& in = c.in();
  in.skipIf(' ');
  if (set && in.skipIf('%')) {
    c.number(ArgumentRole::CopiedVariable).start -= 1;
  } else if (set && in.peek() == 'z') {
    c.add(ArgumentRole::Random).given = true;
    in.skipIf('z');
  } else {
    c.number(ArgumentRole::Value);
  }
  c.deferredHotword();
}

}  // namespace

namespace {

void ReadShape(const CommandSpec& spec, ArgumentCollector& c) {
  ArgumentReader& in = c.in();
  switch (spec.shape) {
    case ArgumentShape::None:
    case ArgumentShape::Condition:
      return;
    case ArgumentShape::Number:
      in.skipIf(' ');
      c.number(spec.number);
      return;
    case ArgumentShape::Button:
      in.skipIf(' ');
      c.control();
      return;
    case ArgumentShape::Dice:
      ReadDice(c);
      return;
    case ArgumentShape::Answers:
      ReadAnswers(c);
      return;
    case ArgumentShape::HeldFlag:
      c.mark('%');
      c.number(ArgumentRole::Variable);
      c.deferredHotword();
      return;
    case ArgumentShape::SetValue:
      ReadValue(c, true);
      return;
    case ArgumentShape::AddValue:
      ReadValue(c, false);
      return;
    case ArgumentShape::ShowValue:
      c.mark('%');
      c.number(ArgumentRole::Variable);
      return;
    case ArgumentShape::RecordPoint:
      c.mark('*');
      c.number(ArgumentRole::RestartPoint);
      return;
    case ArgumentShape::OfferPoint:
      c.mark('*');
      c.number(ArgumentRole::RestartPoint);
      c.mark('"');
      c.text(ArgumentRole::Label, '"');
      in.skipIf(' ');
      c.number(ArgumentRole::Unused);
      return;
  }
}

}  // namespace

void ReadShapedArguments(const CommandSpec& spec, ArgumentReader& in, CommandArguments& out) {
  ArgumentCollector c(in, out);
  ReadShape(spec, c);
}

bool ConditionVariableAt(const ArgumentReader& text, std::int32_t i, ConditionVariable* found) {
  char digit = text.at(i + 1);
  if (text.at(i) != '%' || digit < '0' || digit > '9') return false;
  if (found == nullptr) return true;
  ArgumentReader number = text;
  number.setPosition(i + 1);
  found->offset = i + 1;
  number.readNumber();
  found->written = text.writtenNumber(found->offset, number.position());
  std::int32_t back = i;
  while (back > 1 && text.at(back - 1) == ' ') --back;
  found->heldTest = back > 1 && text.at(back - 1) == 'X';
  return true;
}

}  // namespace qv
