#include "tools/runner/terminal/keys.h"

namespace qv::runner {

namespace {

constexpr char kEsc = '\x1B';

// The final letter of "ESC [ x" or "ESC O x".
Key LetterKey(char c) {
  switch (c) {
    case 'A': return {KeyKind::Up};
    case 'B': return {KeyKind::Down};
    case 'C': return {KeyKind::Right};
    case 'D': return {KeyKind::Left};
    case 'H': return {KeyKind::Home};
    case 'F': return {KeyKind::End};
    default: return {KeyKind::Unknown};
  }
}

// The number of "ESC [ n ~", as the VT220 and xterm send it.
Key TildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return {KeyKind::Home};
    case 3: return {KeyKind::Delete};
    case 4:
    case 8: return {KeyKind::End};
    case 5: return {KeyKind::PageUp};
    case 6: return {KeyKind::PageDown};
    default: return {KeyKind::Unknown};
  }
}

// A sequence after "ESC [": parameters (digits and ';'), then a final byte
// from '@' to '~'. Modifiers (ESC [ 1 ; 5 A) are read past: Ctrl+Up is Up.
Key ReadCsi(std::string_view bytes, bool complete, std::size_t* used) {
  std::size_t i = 2;
  int first = 0;
  bool inFirst = true;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
    if (bytes[i] == ';') {
      inFirst = false;
    } else if (inFirst && first < 1000) {
      first = first * 10 + (bytes[i] - '0');
    }
    ++i;
  }
  if (i == bytes.size()) {
    if (!complete) return {KeyKind::None};
    *used = i;
    return {KeyKind::Unknown};
  }
  char final = bytes[i];
  *used = i + 1;
  if (final == '~') return TildeKey(first);
  return LetterKey(final);
}

}  // namespace

Key ReadKey(std::string_view bytes, bool complete, std::size_t* used) {
  *used = 0;
  if (bytes.empty()) return {KeyKind::None};
  unsigned char c = static_cast<unsigned char>(bytes[0]);
  if (c != kEsc) {
    *used = 1;
    if (c == '\r' || c == '\n') return {KeyKind::Enter};
    if (c == '\t') return {KeyKind::Tab};
    if (c == 0x7F || c == 0x08) return {KeyKind::Backspace};
    if (c >= 1 && c <= 26) return {KeyKind::Control, static_cast<char>('a' + c - 1)};
    if (c >= ' ' && c < 0x7F) return {KeyKind::Character, static_cast<char>(c)};
    return {KeyKind::Unknown};
  }
  if (bytes.size() == 1) {
    if (!complete) return {KeyKind::None};
    *used = 1;
    return {KeyKind::Escape};
  }
  if (bytes[1] == '[') return ReadCsi(bytes, complete, used);
  if (bytes[1] == 'O') {  // the application cursor keys
    if (bytes.size() == 2) {
      if (!complete) return {KeyKind::None};
      *used = 2;
      return {KeyKind::Unknown};
    }
    *used = 3;
    return LetterKey(bytes[2]);
  }
  // ESC and another key: Alt and that key, or a quick Escape before it.
  *used = 1;
  return {KeyKind::Escape};
}

}  // namespace qv::runner
