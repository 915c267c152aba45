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
  std::int32_t value = 0;  // as the reader keeps it: 32 bits, wrapping
  bool digits = false;     // a digit stood there (else the value is 0)
};

// The characters up to a closing character, as a command's label or answer.
struct TextRead {
  std::int32_t offset = 0;  // of the first character
  std::int32_t length = 0;
  bool closed = false;  // the closing character was found (and passed over)
};

class ArgumentReader {
 public:
  // text: a command's text of size characters, its letter first, and a NUL
  // after them (a NUL ends it sooner). The position starts on the first
  // argument, after the letter; the readers stop on the NUL, so that it never
  // passes the end.
  constexpr ArgumentReader(const char* text, std::int32_t size) : text_(text), size_(size) {}

  std::int32_t position() const { return position_; }
  // Within the text: 0 to size.
  void setPosition(std::int32_t position) { position_ = position < 0 ? 0 : position > size_ ? size_ : position; }
  const char* text() const { return text_; }
  std::int32_t size() const { return size_; }
  // The character at index i of the text; '\0' outside it.
  char at(std::int32_t i) const { return i >= 0 && i < size_ ? text_[i] : '\0'; }
  bool atEnd() const { return text_[position_] == '\0'; }
  // The character at the position; '\0' at the end.
  char peek() const { return text_[position_]; }
  // The character at the position, which is then passed over; '\0' at the end.
  char take() {
    char c = text_[position_];
    if (c != '\0') ++position_;
    return c;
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
  bool skipPast(char c) {
    while (!atEnd()) {
      if (text_[position_++] == c) return true;
    }
    return false;
  }
  // ReadNumber: digits, '+' and '-' from the position on. An empty run (a
  // space, a letter, the end) reads 0 and leaves the position where it was.
  // Inline, as the other steps: every command with arguments reads here.
  NumberRead readNumber() {
    // Unsigned, so that a long run of digits wraps instead of overflowing.
    std::uint32_t value = 0;
    bool negative = false;
    bool digits = false;
    for (char c = peek(); c != '\0'; c = peek()) {
      if (c >= '0' && c <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        digits = true;
      } else if (c == '-') {
        negative = true;
      } else if (c != '+') {
        break;
      }
      ++position_;
    }
    return {static_cast<std::int32_t>(negative ? 0u - value : value), digits};
  }
  // The number ReadNumber read from `from` to `to`, as written: for a check to
  // report, it stops growing past 2^40, far beyond any table, instead of wrapping.
  std::int64_t writtenNumber(std::int32_t from, std::int32_t to) const {
    constexpr std::int64_t kWrittenLimit = std::int64_t{1} << 40;
    std::int64_t written = 0;
    bool negative = false;
    for (std::int32_t i = from; i < to; ++i) {
      char c = at(i);
      if (c >= '0' && c <= '9')
        written = written * 10 + (c - '0') > kWrittenLimit ? kWrittenLimit : written * 10 + (c - '0');
      if (c == '-') negative = true;
    }
    return negative ? -written : written;
  }
  // The characters up to the next end, which is passed over, or up to the end
  // of the text.
  TextRead readUpTo(char end) {
    TextRead read;
    read.offset = position_;
    for (char c = text_[position_]; c != '\0' && c != end; c = text_[position_]) ++position_;
    read.length = position_ - read.offset;
    read.closed = skipIf(end);
    return read;
  }

 private:
  const char* text_;
  std::int32_t size_;
  std::int32_t position_ = 1;
};

}  // namespace qv
