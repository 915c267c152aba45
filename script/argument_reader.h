// The argument readers over one command's text: the position, SkipPast and
// ReadNumber with their rules (no spaces skipped, '+' ignored, any '-'
// negates), and the small steps every command takes between them. The
// reader's handlers, the book compiler and the lint read commands through
// it, so that all of them see the arguments exactly as the reader does.
#pragma once

#include <cstdint>

namespace qv {

// A number as ReadNumber reads it.
struct NumberRead {
  std::int32_t value = 0;    // as the reader keeps it: 32 bits, wrapping
  std::int64_t written = 0;  // as written, for a check to report (held within 2^40 either way)
  bool digits = false;       // a digit stood there (else the value is 0)
};

// The characters up to a closing character, as a command's label or answer.
struct TextRead {
  std::int32_t offset = 0;  // of the first character
  std::int32_t length = 0;
  bool closed = false;  // the closing character was found (and passed over)
};

class ArgumentReader {
 public:
  // text: a command's text of size characters, its letter first (a NUL
  // ends it sooner). The position starts on the first argument, after the
  // letter.
  constexpr ArgumentReader(const char* text, std::int32_t size) : text_(text), size_(size) {}

  std::int32_t position() const { return position_; }
  void setPosition(std::int32_t position) { position_ = position; }
  const char* text() const { return text_; }
  std::int32_t size() const { return size_; }
  // The character at index i of the text; '\0' outside it.
  char at(std::int32_t i) const { return i >= 0 && i < size_ ? text_[i] : '\0'; }
  bool atEnd() const { return position_ < 0 || position_ >= size_ || text_[position_] == '\0'; }
  // The character at the position; '\0' at the end.
  char peek() const { return atEnd() ? '\0' : text_[position_]; }
  // The character at the position, which is then passed over; '\0' at the end.
  char take() {
    if (atEnd()) return '\0';
    return text_[position_++];
  }
  // Steps over c if it stands at the position; true if it did.
  bool skipIf(char c) {
    if (c == '\0' || peek() != c) return false;
    ++position_;
    return true;
  }
  // SkipPast: reads up to and over the next c (the character at the
  // position counts). False when there is none: the position is then at the
  // end, where every later reader finds nothing.
  bool skipPast(char c);
  // ReadNumber: digits, '+' and '-' from the position on. An empty run (a
  // space, a letter, the end) reads 0 and leaves the position where it was.
  NumberRead readNumber();
  // The characters up to the next end, which is passed over, or up to the end
  // of the text.
  TextRead readUpTo(char end);

 private:
  const char* text_;
  std::int32_t size_;
  std::int32_t position_ = 1;
};

}  // namespace qv
