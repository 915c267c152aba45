#include "tools/lint/command_model.h"

#include <cctype>

#include "tools/bookc/argument_reader.h"

namespace qv::lint {
namespace {

using bookc::ArgumentReader;

std::string Letter(char c) { return std::string("<") + c + ">"; }

std::string Signed(std::int64_t v) { return v < 0 ? std::to_string(v) : "+" + std::to_string(v); }

class CommandParser {
 public:
  CommandParser(std::string_view text, ParsedCommand& c) : in_(text), c_(c) {}

  void run();

 private:
  // After an argument that does not read at all, what follows it would only
  // repeat the problem: one finding per command is enough.
  void error(std::int32_t offset, std::string message) {
    if (stopped_) return;
    c_.problems.push_back({offset, std::move(message), true});
  }
  void stop(std::int32_t offset, std::string message) {
    error(offset, std::move(message));
    stopped_ = true;
  }
  void warning(std::int32_t offset, std::string message) {
    if (stopped_) return;
    c_.problems.push_back({offset, std::move(message), false});
  }

  // A number at the position; reports `what` as missing when no digit stands there.
  std::int64_t number(const std::string& what, bool* given = nullptr) {
    std::int32_t at = in_.position();
    bool digits = false;
    std::int64_t v = in_.readNumber(&digits);
    if (given != nullptr) *given = digits;
    if (!digits && !what.empty()) error(at, "missing " + what + ": the reader reads 0");
    return v;
  }
  void target(TargetRole role, int group, const std::string& what) {
    CommandTarget t;
    t.role = role;
    t.group = group;
    t.offset = in_.position();
    t.written = in_.readNumber(&t.given);
    if (!t.given) error(t.offset, "missing " + what + ": the reader reads 0, which leads to paragraph 1");
    c_.targets.push_back(t);
  }
  // Anything but spaces after the last argument the handler reads.
  void trailing() {
    std::int32_t at = in_.position();
    std::string_view rest = in_.rest();
    std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    warning(at + static_cast<std::int32_t>(first),
            "'" + std::string(rest.substr(first)) + "' after the last argument of " + Letter(c_.letter) +
                " is ignored");
  }
  // One space directly after the letter; a second one makes the number read 0.
  void spaceAfterLetter() {
    in_.skipSpaceAfterLetter();
    if (in_.peek() == ' ')
      stop(in_.position(), "two spaces after the letter: only one is skipped, so the argument reads as 0");
  }
  bool skipPast(char c, const std::string& missing) {
    std::int32_t at = in_.position();
    if (in_.skipPast(c)) return true;
    error(at, missing);
    return false;
  }
  std::int64_t variable(VariableUse use, bool deferred = false) {
    std::int32_t at = in_.position();
    bool given = false;
    std::int64_t v = number("variable number after '%'", &given);
    if (given) c_.variables.push_back({v, use, at, deferred});
    return v;
  }
  bool variableMark() { return skipPast('%', "missing '%': the variable is written %NUMBER"); }
  void restartPoint() {
    if (!skipPast('*', "missing '*': the restart point is written *NUMBER")) return;
    std::int32_t at = in_.position();
    bool given = false;
    std::int64_t k = number("restart point number after '*'", &given);
    if (given) c_.restartPoints.push_back({k, at});
  }
  // The label or picture of a hotword and its target (ReadHotwordControl).
  void control() {
    c_.hotword = true;
    if (in_.peek() == '"') {
      in_.skipIf('"');
      label();
    } else {
      std::int32_t at = in_.position();
      in_.skipIf('$');
      bool given = false;
      std::int64_t p = in_.readNumber(&given);
      if (given) {
        c_.pictureButton = true;
        c_.pictures.push_back({p, at});
      } else {
        stop(at, "expected a quoted label or a picture number");
      }
    }
    in_.skipIf(' ');
    target(TargetRole::Move, 0, "target");
  }
  // Up to the closing quote; an unclosed one the compiler reports.
  void label() {
    std::int32_t start = in_.position();
    std::int32_t length = in_.readUpTo('"');
    c_.label = std::string(in_.text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
  }
  void deferredRest() {
    in_.skipIf(' ');
    if (in_.atEnd()) return;
    for (VariableRef& v : c_.variables)
      if (v.use == VariableUse::SetValue || v.use == VariableUse::SetHeld || v.use == VariableUse::Copy)
        v.deferred = true;
    control();
  }

  void held();
  void setValue();
  void dice();
  void answer();
  void condition();

  ArgumentReader in_;
  ParsedCommand& c_;
  bool stopped_ = false;
};

void CommandParser::held() {
  if (!variableMark()) return;
  std::int64_t v = variable(VariableUse::SetHeld);
  deferredRest();
  if (c_.hotword) c_.change = "%" + std::to_string(v) + (c_.letter == 'N' ? " held" : " not held");
}

void CommandParser::setValue() {
  if (!variableMark()) return;
  std::int64_t v = variable(VariableUse::SetValue);
  in_.skipIf(' ');
  std::string value;
  if (c_.letter == 'R' && in_.peek() == '%') {
    in_.skipIf('%');
    value = "%" + std::to_string(variable(VariableUse::Copy));
  } else if (c_.letter == 'R' && in_.peek() == 'z') {
    in_.skipIf('z');
    value = "random";
  } else {
    std::int32_t at = in_.position();
    bool given = false;
    std::int64_t k = in_.readNumber(&given);
    if (!given)
      warning(at, c_.letter == 'R' ? "missing value: <R> stores 0" : "missing amount: <r> adds 0");
    value = std::to_string(k);
    if (c_.letter == 'r') value = Signed(k);
  }
  deferredRest();
  if (c_.hotword) c_.change = "%" + std::to_string(v) + (c_.letter == 'R' ? " := " : " ") + value;
}

void CommandParser::dice() {
  if (!skipPast('"', "missing quoted label")) return;
  c_.hotword = true;
  label();
  int groups = 0;
  auto group = [&](int g) {
    std::int32_t open = in_.position() - 1;
    c_.thresholds.push_back(number("threshold"));
    if (in_.peek() == ')') {
      in_.skipIf(')');
    } else {
      error(in_.position(), "the threshold is not closed with ')'");
    }
    in_.skipIf(' ');
    if (g > 0 && c_.letter == 'L')
      warning(open, "<L> rolls only its first threshold: the reader never leads to this group's target");
    target(TargetRole::Band, g, "target of the dice band");
    in_.skipIf(' ');
    ++groups;
  };
  if (!skipPast('(', "missing threshold: the dice band is written (THRESHOLD) TARGET")) return;
  group(0);
  while (groups < 3 && in_.peek() == '(') {
    in_.skipIf('(');
    group(groups);
  }
  target(TargetRole::Failure, 0, "failure target");
  trailing();
}

void CommandParser::answer() {
  c_.hotword = true;
  if (!skipPast('(', "missing answer: the answer is written (ANSWER) TARGET")) return;
  for (int g = 0; g < 3; ++g) {
    if (g > 0) {
      if (in_.peek() != '(') break;
      in_.skipIf('(');
    }
    std::int32_t start = in_.position();
    bool closed = false;
    std::int32_t length = in_.readUpTo(')', &closed);
    if (!closed) stop(start, "the answer is not closed with ')'");
    c_.answers.emplace_back(in_.text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
    in_.skipIf(' ');
    target(TargetRole::Answer, g, "target of the answer");
    in_.skipIf(' ');
  }
  target(TargetRole::Failure, 0, "failure target");
  trailing();
}

// The expression language is read loosely by the reader; what surely goes
// wrong is a parenthesis that does not pair up, or no expression at all.
void CommandParser::condition() {
  std::string_view text = in_.text();
  std::size_t start = text.size() > 1 && text[1] == ' ' ? 2 : 1;
  if (text.find_first_not_of(' ', start) == std::string_view::npos) {
    warning(0, "empty condition: " + Letter(c_.letter) + " is always false");
    return;
  }
  std::vector<std::size_t> open;  // of each '(' not yet closed
  for (std::size_t i = start; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '(') {
      open.push_back(i);
    } else if (ch == ')') {
      if (open.empty()) {
        error(static_cast<std::int32_t>(i), "')' without a '(' before it");
        return;
      }
      open.pop_back();
    } else if (ch == '%' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      std::size_t back = i;
      while (back > start && text[back - 1] == ' ') --back;
      bool heldTest = back > start && text[back - 1] == 'X';
      in_.setPosition(static_cast<std::int32_t>(i + 1));
      variable(heldTest ? VariableUse::TestHeld : VariableUse::TestValue);
    }
  }
  if (!open.empty()) error(static_cast<std::int32_t>(open.front()), "parenthesis not closed");
}

void CommandParser::run() {
  switch (c_.letter) {
    case 'A':
    case 'V':
    case 'v':
    case 'W':
    case 'n':
    case 'p': {
      spaceAfterLetter();
      std::int32_t at = in_.position();
      if (c_.letter == 'n' || c_.letter == 'p') {
        target(c_.letter == 'n' ? TargetRole::Next : TargetRole::Prev, 0, "target");
      } else {
        bool given = false;
        const char* what = c_.letter == 'A' ? "sound number" : c_.letter == 'W' ? "alignment" : "picture number";
        std::int64_t v = number(what, &given);
        given = given || stopped_;  // after two spaces the reader reads 0, and uses it
        if (given && c_.letter == 'A') c_.sounds.push_back({v, at});
        if (given && c_.letter != 'A' && c_.letter != 'W') c_.pictures.push_back({v, at});
      }
      trailing();
      return;
    }
    case 'M':
    case 'g':
    case 'm':
      spaceAfterLetter();
      control();
      trailing();
      return;
    case 'N':
    case 'Q':
      held();
      if (c_.hotword) trailing();
      return;
    case 'R':
    case 'r':
      setValue();
      if (c_.hotword) trailing();
      return;
    case 'l':
      if (variableMark()) variable(VariableUse::Show);
      trailing();
      return;
    case 's':
      restartPoint();
      trailing();
      return;
    case 'u':
      restartPoint();
      if (!skipPast('"', "missing quoted label")) return;
      c_.hotword = true;
      label();
      return;
    case 'L':
    case 'd':
      dice();
      return;
    case 'S':
      answer();
      return;
    case 'O':
    case 'o':
      condition();
      return;
    default:
      return;
  }
}

}  // namespace

bool HasHandler(char letter) {
  static constexpr std::string_view kLetters = "ABCDGHJPTUVWanpvEOoLMSdgmNQRlrsu";
  return letter != 0 && kLetters.find(letter) != std::string_view::npos;
}

std::string AnswerKey(std::string_view answer) {
  std::string key;
  for (char ch : answer)
    if (ch != ' ') key.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
  return key;
}

ParsedCommand ParseCommand(std::string_view command) {
  ParsedCommand c;
  if (command.empty()) {
    c.problems.push_back({0, "empty command <>: it does nothing", false});
    return c;
  }
  c.letter = command[0];
  c.known = HasHandler(c.letter) || c.letter == 'F' || c.letter == 'I' || c.letter == 'K';
  if (!c.known) {
    std::string message = std::string("unknown command letter '") + c.letter + "': the reader ignores this command";
    char other = static_cast<char>(std::isupper(static_cast<unsigned char>(c.letter))
                                       ? std::tolower(static_cast<unsigned char>(c.letter))
                                       : std::toupper(static_cast<unsigned char>(c.letter)));
    if (HasHandler(other)) message += std::string(" (letters are case-sensitive: did you mean '") + other + "'?)";
    if (c.letter == ' ') message = "a space after '<': the command letter must come first, so the reader ignores it";
    c.problems.push_back({0, message, false});
    return c;
  }
  CommandParser(command, c).run();
  return c;
}

}  // namespace qv::lint
