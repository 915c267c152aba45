/*
 * Turns the text of one command into a ParsedCommand: its targets, variables, numbers and
 * problems. ParseCommand looks up the letter and, when it has a spec, hands the text to a
 * CommandChecker, whose constructor reads the arguments once into a list. run() then picks a
 * method by shape, and that method walks the list in order, so its calls to next() must match the
 * order in which ReadArguments fills it. An unknown letter goes to LetterSuggestion, which tries
 * other letters on the same text, for most shapes by calling ParseCommand again.
 */
#include "tools/lint/command_model.h"

#include <cctype>

#include "script/command_arguments.h"
#include "tools/lint/condition_model.h"

namespace qv::lint {
namespace {

std::string Letter(char c) { return std::string("<") + c + ">"; }

// Reads what the reader's argument shapes found in one command and says
// what in it does not read as its letter expects.
class CommandChecker {
 public:
  // text_ and in_ point into terminated_, and members are initialised in the order they are
  // declared, so terminated_ must stay declared before both.
  CommandChecker(std::string_view text, const CommandSpec& spec, ParsedCommand& c)
      : terminated_(text),
        text_(terminated_),
        in_(terminated_.c_str(), static_cast<std::int32_t>(terminated_.size())),
        spec_(spec),
        c_(c) {
    // The arguments are read with a copy, so in_ itself is not moved on and serves the later
    // look-ups by offset.
    ArgumentReader reader = in_;
    ReadArguments(spec, reader, a_);
  }

  void run();

 private:
  // After an argument that does not read at all, what follows it would only
  // repeat the problem: one finding per command is enough.
  void error(std::int32_t offset, std::string message) {
    if (stopped_) return;
    c_.problems.push_back({offset, std::move(message), true});
  }
  // The finding is stored before the flag is set, because error() drops everything once stopped_
  // holds. Only findings are silenced: targets, variables and numbers are still collected
  // afterwards.
  void stop(std::int32_t offset, std::string message) {
    error(offset, std::move(message));
    stopped_ = true;
  }
  void warning(std::int32_t offset, std::string message) {
    if (stopped_) return;
    c_.problems.push_back({offset, std::move(message), false});
  }

  // The arguments in the order they were read.
  const Argument& next() { return a_.items[read_++]; }
  bool more() const { return read_ < a_.count; }
  // Past the last argument this gives None, which ends the group loops of dice() and answer()
  // without touching an item beyond the count.
  ArgumentRole nextRole() const { return more() ? a_.items[read_].role : ArgumentRole::None; }
  // A number as written: the checks report it so.
  std::int64_t written(const Argument& a) const { return in_.writtenNumber(a.offset, a.end); }
  std::string textOf(const Argument& a) const {
    return std::string(text_.substr(static_cast<std::size_t>(a.offset), static_cast<std::size_t>(a.length)));
  }

  // A number; reports `what` as missing when no digit stood there.
  std::int64_t number(const Argument& a, const std::string& what) {
    if (!a.given && !what.empty()) error(a.offset, "missing " + what + ": the reader reads 0");
    return written(a);
  }
  // The target is recorded even when its digits are missing, with given false, so each group keeps
  // its entry in targets.
  void target(const Argument& a, TargetRole role, int group, const std::string& what) {
    CommandTarget t;
    t.role = role;
    t.group = group;
    t.offset = a.offset;
    t.written = written(a);
    t.given = a.given;
    if (!t.given) error(t.offset, "missing " + what + ": the reader reads 0, which leads to paragraph 1");
    c_.targets.push_back(t);
  }
  // Anything but spaces after the last argument the handler reads.
  void trailing() {
    // a_.end is where reading stopped. In "n 12 x", if reading stopped after the 12 at offset 4,
    // the rest is " x", its first non-space is at 1, and the warning points at offset 5.
    std::int32_t at = a_.end;
    std::string_view rest = at < static_cast<std::int32_t>(text_.size()) ? text_.substr(static_cast<std::size_t>(at))
                                                                          : std::string_view();
    std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    warning(at + static_cast<std::int32_t>(first),
            "'" + std::string(rest.substr(first)) + "' after the last argument of " + Letter(c_.letter) +
                " is ignored");
  }
  // One space directly after the letter; a second one makes the number read 0.
  void spaceAfterLetter(const Argument& first) {
    if (in_.at(first.start) == ' ')
      stop(first.start, "two spaces after the letter: only one is skipped, so the argument reads as 0");
  }
  bool found(const Argument& mark, const std::string& missing) {
    if (!mark.given) error(mark.offset, missing);
    return mark.given;
  }
  // The use is recorded only when digits stood there, but the number is returned either way, so
  // the caller can still fill in its change.
  std::int64_t variable(const Argument& a, VariableUse use, bool deferred = false) {
    std::int64_t v = number(a, "variable number after '%'");
    if (a.given) c_.variables.push_back({v, use, a.offset, deferred});
    return v;
  }
  bool variableMark() { return found(next(), "missing '%': the variable is written %NUMBER"); }
  // OfferPoint goes on to its label after this returns, so the number is taken from the list even
  // when '*' is missing; otherwise the label check would look at the number instead.
  void restartPoint() {
    if (!found(next(), "missing '*': the restart point is written *NUMBER")) {
      next();  // the number read at the end
      return;
    }
    const Argument& k = next();
    number(k, "restart point number after '*'");
    if (k.given) c_.restartPoints.push_back({written(k), k.offset});
  }
  // The label or picture of a hotword and its target.
  void control() {
    c_.hotword = true;
    const Argument& shown = next();
    if (shown.role == ArgumentRole::Label) {
      c_.label = textOf(shown);
    } else if (shown.given) {
      c_.pictureButton = true;
      c_.pictures.push_back({written(shown), shown.start});
    } else {
      // Stopping here keeps the target below from adding a second finding for the same mistake.
      stop(shown.start, "expected a quoted label or a picture number");
    }
    target(next(), TargetRole::Move, 0, "target");
  }
  // Whether a hotword follows is known only after the variables have been recorded, so the changes
  // among them are marked deferred afterwards. A copied variable is marked too, since it is read
  // when the change is made.
  void deferredRest() {
    if (!a_.hotword) return;
    for (VariableRef& v : c_.variables)
      if (v.use == VariableUse::SetValue || v.use == VariableUse::SetHeld || v.use == VariableUse::Copy)
        v.deferred = true;
    control();
  }

  void numberCommand();
  void held();
  void setValue();
  void dice();
  void answer();
  void condition();

  std::string terminated_;  // the readers stop on its NUL
  std::string_view text_;
  ArgumentReader in_;
  const CommandSpec& spec_;
  ParsedCommand& c_;
  CommandArguments a_;
  std::int8_t read_ = 0;
  bool stopped_ = false;
};

void CommandChecker::numberCommand() {
  const Argument& n = next();
  spaceAfterLetter(n);
  if (spec_.number == ArgumentRole::Target) {
    target(n, c_.letter == 'n' ? TargetRole::Next : TargetRole::Prev, 0, "target");
  } else {
    const char* what = spec_.number == ArgumentRole::Sound       ? "sound number"
                       : spec_.number == ArgumentRole::Alignment ? "alignment"
                                                                 : "picture number";
    std::int64_t v = number(n, what);
    // When stopped_ is set the missing digits come from the extra space, so the number is still
    // recorded as one the command uses. Without that, a sound or picture that is truly missing is
    // reported and not recorded.
    bool given = n.given || stopped_;  // after two spaces the reader reads 0, and uses it
    if (given && spec_.number == ArgumentRole::Sound) c_.sounds.push_back({v, n.offset});
    if (given && spec_.number == ArgumentRole::Picture) c_.pictures.push_back({v, n.offset});
  }
  trailing();
}

// The change is filled in only for a hotword, which deferredRest() has to settle first; for a
// plain command its kind stays None.
void CommandChecker::held() {
  if (!variableMark()) return;
  std::int64_t v = variable(next(), VariableUse::SetHeld);
  deferredRest();
  if (c_.hotword) c_.change = {c_.letter == 'N' ? VariableChange::Kind::Held : VariableChange::Kind::NotHeld, v, 0};
}

// For <R %3 7 "Go" 12>, v is 3 and x is 7, so values gets 7 and the change is Set, variable 3,
// value 7. deferredRest() then takes the label and the target 12, which leads to paragraph 13.
// With r the kind is Add and values stays empty.
void CommandChecker::setValue() {
  if (!variableMark()) return;
  std::int64_t v = variable(next(), VariableUse::SetValue);
  const Argument& x = next();
  VariableChange change{c_.letter == 'r' ? VariableChange::Kind::Add : VariableChange::Kind::Set, v, 0};
  switch (x.role) {
    // The call to variable() both records the copied variable as a use of its own and yields its
    // number for the change.
    case ArgumentRole::CopiedVariable: change = {VariableChange::Kind::Copy, v, variable(x, VariableUse::Copy)}; break;
    case ArgumentRole::Random: change.kind = VariableChange::Kind::Random; break;
    default:
      // A missing number is only a warning, as the command still works with 0.
      if (!x.given) warning(x.offset, c_.letter == 'R' ? "missing value: <R> stores 0" : "missing amount: <r> adds 0");
      if (c_.letter == 'R') c_.values.push_back({written(x), x.offset});
      change.value = written(x);
      break;
  }
  deferredRest();
  if (c_.hotword) c_.change = change;
}

void CommandChecker::dice() {
  if (!found(next(), "missing quoted label")) return;
  c_.hotword = true;
  c_.label = textOf(next());
  if (!found(next(), "missing threshold: the dice band is written (THRESHOLD) TARGET")) return;
  // Each pass takes one threshold and its target, and the first item that is no threshold is the
  // failure target. <d "Roll" (3) 10 (5) 20 30> gives thresholds 3 and 5, band targets 10 and 20
  // as groups 0 and 1, and failure target 30.
  for (int group = 0; nextRole() == ArgumentRole::Threshold; ++group) {
    const Argument& threshold = next();
    c_.thresholds.push_back(number(threshold, "threshold"));
    if (!threshold.closed) error(threshold.end, "the threshold is not closed with ')'");
    // A group past the rolled bands is only warned about: its threshold and target are recorded
    // like the others.
    if (group >= spec_.rolledBands)
      warning(threshold.start, Letter(c_.letter) +
                                   " rolls only its first threshold: the reader never leads to this group's target");
    target(next(), TargetRole::Band, group, "target of the dice band");
  }
  target(next(), TargetRole::Failure, 0, "failure target");
  trailing();
}

void CommandChecker::answer() {
  c_.hotword = true;
  if (!found(next(), "missing answer: the answer is written (ANSWER) TARGET")) return;
  for (int group = 0; nextRole() == ArgumentRole::Answer; ++group) {
    const Argument& answer = next();
    if (!answer.closed) stop(answer.offset, "the answer is not closed with ')'");
    // For "(a(b) c)" the answer read is "a(b", and the '(' at index 1 of it is added to the
    // answer's offset to place the finding.
    std::string typed = textOf(answer);
    // An answer runs to the first ')': it can hold neither parenthesis.
    if (std::size_t open = typed.find('('); open != std::string::npos)
      stop(answer.offset + static_cast<std::int32_t>(open),
           "'(' inside the answer: the answer runs to the first ')', so the reader's answer is \"" + typed +
               "\" and what follows is misread; an answer holds no parentheses");
    // This looks at the coming target without taking it. In "(yes)) 12" the answer is "yes" and
    // the target would begin at the second ')'.
    if (more() && in_.at(a_.items[read_].offset) == ')')
      stop(a_.items[read_].offset, "')' after the answer \"" + typed +
                                       "\": the answer ended at the ')' before it, so the reader reads no target "
                                       "here; an answer holds no parentheses");
    c_.answers.push_back(typed);
    target(next(), TargetRole::Answer, group, "target of the answer");
  }
  target(next(), TargetRole::Failure, 0, "failure target");
  trailing();
}

// The expression language is read loosely by the reader; what surely goes
// wrong is a parenthesis that does not pair up, or no expression at all.
void CommandChecker::condition() {
  // Skips the letter and one space after it. For a lone letter start equals the size, the search
  // finds nothing, and the condition counts as empty.
  std::size_t start = text_.size() > 1 && text_[1] == ' ' ? 2 : 1;
  if (text_.find_first_not_of(' ', start) == std::string_view::npos) {
    warning(0, "empty condition: " + Letter(c_.letter) + " is always false");
    return;
  }
  // Used as a stack, so each ')' closes the latest '('. What is left at the end starts with the
  // earliest unclosed one: in "O ((a)" the '(' at offset 3 is closed and the one at 2 is reported.
  std::vector<std::size_t> open;  // of each '(' not yet closed
  ConditionVariable found;
  for (std::size_t i = start; i < text_.size(); ++i) {
    char ch = text_[i];
    if (ch == '(') {
      open.push_back(i);
    } else if (ch == ')') {
      if (open.empty()) {
        // The scan ends here, so variables after the stray ')' are not recorded.
        error(static_cast<std::int32_t>(i), "')' without a '(' before it");
        return;
      }
      open.pop_back();
    } else if (ConditionVariableAt(in_, static_cast<std::int32_t>(i), &found)) {
      c_.variables.push_back(
          {found.written, found.heldTest ? VariableUse::TestHeld : VariableUse::TestValue, found.offset, false});
    }
  }
  if (!open.empty()) error(static_cast<std::int32_t>(open.front()), "parenthesis not closed");
}

// Call it once per checker, since the methods use up the argument list through read_.
void CommandChecker::run() {
  switch (spec_.shape) {
    case ArgumentShape::None:
      return;
    case ArgumentShape::Number:
      numberCommand();
      return;
    case ArgumentShape::Button: {
      // The first item is only looked at, not taken, because control() takes it as the label or
      // picture.
      spaceAfterLetter(a_.items[0]);
      control();
      trailing();
      return;
    }
    case ArgumentShape::HeldFlag:
      held();
      if (c_.hotword) trailing();
      return;
    case ArgumentShape::SetValue:
    case ArgumentShape::AddValue:
      setValue();
      if (c_.hotword) trailing();
      return;
    case ArgumentShape::ShowValue:
      if (variableMark()) variable(next(), VariableUse::Show);
      trailing();
      return;
    case ArgumentShape::RecordPoint:
      restartPoint();
      trailing();
      return;
    case ArgumentShape::OfferPoint:
      restartPoint();
      if (!found(next(), "missing quoted label")) return;
      c_.hotword = true;
      c_.label = textOf(next());
      return;
    case ArgumentShape::Dice:
      dice();
      return;
    case ArgumentShape::Answers:
      answer();
      return;
    case ArgumentShape::Condition:
      condition();
      return;
  }
}

// A character without case comes back unchanged. LetterSuggestion then finds no command for it, as
// that letter was already unknown.
char OtherCase(char c) {
  auto u = static_cast<unsigned char>(c);
  return static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
}

// Whether two letters' keys stand side by side on a QWERTY keyboard, the
// rows staggered as they are.
bool NeighbourKeys(char a, char b) {
  // A key's position is its column plus its row's stagger, and keys are neighbours when they are
  // at most one row and one unit apart. 's' is at 1.25, so 'e' at 2 and 'z' at 0.75 are beside it,
  // while 'q' at 0 is not. Case is ignored here, so the caller compares it.
  static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const double kStagger[] = {0, 0.25, 0.75};
  auto find = [](char c, int& row, double& x) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (row = 0; row < 3; ++row)
      for (const char* k = kRows[row]; *k != '\0'; ++k)
        if (*k == c) {
          x = static_cast<double>(k - kRows[row]) + kStagger[row];
          return true;
        }
    return false;
  };
  int rowA = 0, rowB = 0;
  double xA = 0, xB = 0;
  if (!find(a, rowA, xA) || !find(b, rowB, xB) || (rowA == rowB && xA == xB)) return false;
  return (rowA - rowB) * (rowA - rowB) <= 1 && (xA - xB) * (xA - xB) <= 1.0;
}

// The letters the unknown one may be a slip for: the same key in the other
// case, else a key beside it in the same case, and only letters whose
// arguments read the command's without a problem.
std::string LetterSuggestion(std::string_view command) {
  // The command must not be empty; ParseCommand returns before this for an empty one.
  char letter = command[0];
  std::string rest(command.substr(1));
  // The recursion into ParseCommand goes one level deep: a candidate reaches it only with a spec,
  // so it is known there and asks for no suggestion. Warnings rule a candidate out as much as
  // errors do.
  auto readsCleanly = [&rest](char candidate) {
    const CommandSpec* spec = FindCommand(candidate);
    std::string trial = std::string(1, candidate) + rest;
    // Any text reads as some condition: only one in the language counts.
    if (spec != nullptr && spec->shape == ArgumentShape::Condition) return ParseCondition(trial).has_value();
    return spec != nullptr && ParseCommand(trial).problems.empty();
  };
  char other = OtherCase(letter);
  // A match in the other case ends the search, so neighbouring keys are not offered beside it.
  if (readsCleanly(other)) return std::string(" (letters are case-sensitive: did you mean '") + other + "'?)";
  std::vector<char> near;
  for (const CommandSpec& spec : kCommandTable)
    if (NeighbourKeys(letter, spec.letter) && (std::isupper(static_cast<unsigned char>(letter)) != 0) ==
                                                  (std::isupper(static_cast<unsigned char>(spec.letter)) != 0) &&
        readsCleanly(spec.letter))
      near.push_back(spec.letter);
  // Three letters read 'a', 'b' or 'c', and two read 'a' or 'b'.
  std::string list;
  for (std::size_t i = 0; i < near.size(); ++i)
    list += std::string(i == 0 ? "" : i + 1 == near.size() ? " or " : ", ") + "'" + near[i] + "'";
  return near.empty() ? std::string() : " (did you mean " + list + "?)";
}

bool Ignored(char letter) {
  for (const char* c = kIgnoredLetters; *c != '\0'; ++c)
    if (*c == letter) return true;
  return false;
}

}  // namespace

ParsedCommand ParseCommand(std::string_view command) {
  ParsedCommand c;
  if (command.empty()) {
    c.problems.push_back({0, "empty command <>: it does nothing", false});
    return c;
  }
  c.letter = command[0];
  const CommandSpec* spec = FindCommand(c.letter);
  // A letter that is ignored by design is known but has no spec, so its arguments are not looked
  // at and it gets no problem.
  c.known = spec != nullptr || Ignored(c.letter);
  if (!c.known) {
    std::string message = std::string("unknown command letter '") + c.letter + "': the reader ignores this command";
    message += LetterSuggestion(command);
    // This replaces the whole message, suggestion included.
    if (c.letter == ' ') message = "a space after '<': the command letter must come first, so the reader ignores it";
    c.problems.push_back({0, message, false});
    return c;
  }
  // The checker writes through a reference to c, so the results are in place when this temporary
  // ends.
  if (spec != nullptr) CommandChecker(command, *spec, c).run();
  return c;
}

}  // namespace qv::lint
