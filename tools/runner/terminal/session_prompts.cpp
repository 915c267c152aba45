// The questions asked on the bottom line: a Yes/No box and a typed answer.
#include "tools/runner/terminal/terminal_session.h"

namespace qv::runner {

// A Yes/No box, asked on the bottom line while the page stays on show.
MessageBoxAnswer TerminalSession::askYesNo(const std::string& text, const std::string& caption) {
  if (tty_ == nullptr) return MessageBoxAnswer::No;
  question_ = (caption == "(default)" ? std::string() : caption + ": ") + text;
  answer_ = "  (y/n)";
  MessageBoxAnswer answer = MessageBoxAnswer::No;
  for (;;) {
    draw();
    std::optional<Key> key = nextKey();
    if (!key || key->kind == KeyKind::Escape || key->kind == KeyKind::Control) break;
    if (key->kind == KeyKind::Character && (key->character == 'y' || key->character == 'Y')) {
      answer = MessageBoxAnswer::Yes;
      break;
    }
    if (key->kind == KeyKind::Character && (key->character == 'n' || key->character == 'N')) break;
  }
  question_.clear();
  answer_.clear();
  return answer;
}

// A line typed on the bottom line: printable characters up to maxLength,
// Backspace, Enter to give it, Esc to take it back.
std::optional<std::string> TerminalSession::askLine(const std::string& prompt, std::int32_t maxLength) {
  std::string typed;
  std::optional<std::string> result;
  question_ = prompt + " (up to " + std::to_string(maxLength) + " letters, Esc to leave it): ";
  typing_ = true;
  for (;;) {
    answer_ = typed;
    draw();
    std::optional<Key> key = nextKey();
    if (!key || key->kind == KeyKind::Escape) break;
    if (key->kind == KeyKind::Enter || key->kind == KeyKind::Tab) {
      result = typed;
      break;
    }
    if (key->kind == KeyKind::Backspace && !typed.empty()) typed.pop_back();
    if (key->kind == KeyKind::Control && key->character == 'u') typed.clear();
    if (key->kind == KeyKind::Character && key->character <= '}' &&
        static_cast<std::int32_t>(typed.size()) < maxLength)
      typed += key->character;
  }
  question_.clear();
  answer_.clear();
  typing_ = false;
  return result;
}

}  // namespace qv::runner
