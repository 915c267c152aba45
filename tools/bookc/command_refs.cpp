#include "tools/bookc/command_refs.h"

#include "tools/bookc/argument_reader.h"

namespace qv::bookc {
namespace {

class RefCollector {
 public:
  RefCollector(std::string_view text, std::vector<CommandRef>& refs) : in_(text), refs_(refs) {}

  ArgumentReader& in() { return in_; }
  void number(RefKind kind) {
    std::int32_t at = in_.position();
    refs_.push_back({kind, in_.readNumber(), at});
  }
  void length(RefKind kind, char end) {
    std::int32_t at = in_.position();
    refs_.push_back({kind, in_.readUpTo(end), at});
  }
  // The control of a hotword (a quoted label or a picture) and its target.
  void hotwordControl() {
    if (in_.peek() == '"') {
      in_.skipIf('"');
      length(RefKind::Label, '"');
    } else {
      in_.skipIf('$');
      number(RefKind::Picture);
    }
    in_.skipIf(' ');
    number(RefKind::Paragraph);
  }
  // A deferred variable command: anything left makes it a hotword.
  void deferredHotword() {
    in_.skipIf(' ');
    if (!in_.atEnd()) hotwordControl();
  }
  // The optional "(t) p" groups of a dice command, then its failure target.
  void diceGroups() {
    for (int group = 0; group < 2 && in_.peek() == '('; ++group) {
      in_.skipIf('(');
      in_.readNumber();
      in_.skipIf(')');
      in_.skipIf(' ');
      number(RefKind::Paragraph);
      in_.skipIf(' ');
    }
    number(RefKind::Paragraph);
  }
  // The optional "(answer) p" groups of a typed-answer command, then its failure target.
  void answerGroups() {
    for (int group = 0; group < 2 && in_.peek() == '('; ++group) {
      in_.skipIf('(');
      length(RefKind::Answer, ')');
      in_.skipIf(' ');
      number(RefKind::Paragraph);
      in_.skipIf(' ');
    }
    number(RefKind::Paragraph);
  }

 private:
  ArgumentReader in_;
  std::vector<CommandRef>& refs_;
};

// A condition names variables as '%' and digits.
void ConditionVariables(std::string_view text, std::vector<CommandRef>& refs) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '%' || text[i + 1] < '0' || text[i + 1] > '9') continue;
    ArgumentReader in(text);
    in.setPosition(static_cast<std::int32_t>(i + 1));
    std::int32_t at = in.position();
    refs.push_back({RefKind::Variable, in.readNumber(), at});
  }
}

}  // namespace

std::vector<CommandRef> FindCommandRefs(std::string_view command) {
  std::vector<CommandRef> refs;
  if (command.empty()) return refs;
  RefCollector c(command, refs);
  ArgumentReader& in = c.in();
  switch (command[0]) {
    case 'A':
      in.skipSpaceAfterLetter();
      c.number(RefKind::Sound);
      break;
    case 'V':
    case 'v':
      in.skipSpaceAfterLetter();
      c.number(RefKind::Picture);
      break;
    case 'n':
    case 'p':
      in.skipSpaceAfterLetter();
      c.number(RefKind::Paragraph);
      break;
    case 'M':
    case 'g':
    case 'm':
      in.skipSpaceAfterLetter();
      c.hotwordControl();
      break;
    case 'N':
    case 'Q':
      in.skipPast('%');
      c.number(RefKind::Variable);
      c.deferredHotword();
      break;
    case 'R':
    case 'r':
      in.skipPast('%');
      c.number(RefKind::Variable);
      in.skipIf(' ');
      if (command[0] == 'R' && in.peek() == '%') {
        in.skipIf('%');
        c.number(RefKind::Variable);
      } else if (command[0] == 'R' && in.peek() == 'z') {
        in.skipIf('z');
      } else {
        in.readNumber();
      }
      c.deferredHotword();
      break;
    case 'l':
      in.skipPast('%');
      c.number(RefKind::Variable);
      break;
    case 's':
    case 'u':
      in.skipPast('*');
      c.number(RefKind::RestartPoint);
      if (command[0] == 'u') {
        in.skipPast('"');
        c.length(RefKind::Label, '"');
      }
      break;
    case 'L':
    case 'd':
      in.skipPast('"');
      c.length(RefKind::Label, '"');
      in.skipPast('(');
      in.readNumber();
      in.skipIf(')');
      in.skipIf(' ');
      c.number(RefKind::Paragraph);
      in.skipIf(' ');
      c.diceGroups();
      break;
    case 'S':
      in.skipPast('(');
      c.length(RefKind::Answer, ')');
      in.skipIf(' ');
      c.number(RefKind::Paragraph);
      in.skipIf(' ');
      c.answerGroups();
      break;
    case 'O':
    case 'o':
      ConditionVariables(command, refs);
      break;
    default:
      break;
  }
  return refs;
}

}  // namespace qv::bookc
