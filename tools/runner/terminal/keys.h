// The keys of a terminal, read from the bytes it sends: printable
// characters as themselves, and the escape sequences of the keys that have
// no character (arrows, Page Up and Down, Home, End) as what they name.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::runner {

enum class KeyKind : std::uint8_t {
  None,  // nothing complete yet
  Character,
  Enter,
  Tab,
  Backspace,
  Escape,
  Up,
  Down,
  Left,
  Right,
  PageUp,
  PageDown,
  Home,
  End,
  Delete,
  Control,  // Ctrl and a letter: the letter in character
  Unknown,  // a sequence this reader does not use
};

struct Key {
  KeyKind kind = KeyKind::None;
  char character = 0;  // Character: the character; Control: the letter, lower case
  bool operator==(const Key&) const = default;
};

// Reads one key from the start of bytes; used is how many bytes it took.
// An escape sequence that may still go on (a lone ESC, "ESC [") gives None
// with used 0 unless complete is set: the caller waits a moment for the
// rest, then asks again with complete set and gets Escape (or Unknown).
Key ReadKey(std::string_view bytes, bool complete, std::size_t* used);

}  // namespace qv::runner
