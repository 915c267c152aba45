// The reader's argument readers over one command text: SkipPast and
// ReadNumber with its rules (no spaces skipped, '+' ignored, any '-'
// negates), and the small steps every command takes between them. The
// compiler's checks and the lint read commands through it, so that both
// see the arguments exactly as the reader does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace qv::bookc {

class ArgumentReader {
 public:
  explicit ArgumentReader(std::string_view text) : text_(text) {}

  std::int32_t position() const { return position_; }
  void setPosition(std::int32_t p) { position_ = p; }
  bool atEnd() const { return position_ >= size(); }
  char peek() const { return atEnd() ? '\0' : text_[static_cast<std::size_t>(position_)]; }
  std::string_view rest() const { return atEnd() ? std::string_view() : text_.substr(static_cast<std::size_t>(position_)); }
  void skipIf(char c) {
    if (peek() == c) ++position_;
  }
  // One space directly after the command letter.
  void skipSpaceAfterLetter() {
    position_ = 1;
    skipIf(' ');
  }
  // False when c does not occur: the position is then at the end.
  bool skipPast(char c) {
    while (!atEnd()) {
      if (text_[static_cast<std::size_t>(position_++)] == c) return true;
    }
    return false;
  }
  // Large enough not to wrap: a check wants the number as written. digits,
  // when given, tells whether the run held a digit (else the reader reads 0).
  std::int64_t readNumber(bool* digits = nullptr) {
    std::int64_t value = 0;
    bool negative = false;
    bool any = false;
    while (!atEnd()) {
      char c = peek();
      if (c >= '0' && c <= '9') {
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
        any = true;
      } else if (c == '-') {
        negative = true;
      } else if (c != '+') {
        break;
      }
      ++position_;
    }
    if (digits != nullptr) *digits = any;
    return negative ? -value : value;
  }
  // Characters up to the next c, which is passed over; returns their count.
  // closed, when given, tells whether a c was found.
  std::int32_t readUpTo(char c, bool* closed = nullptr) {
    std::int32_t start = position_;
    while (!atEnd() && peek() != c) ++position_;
    std::int32_t length = position_ - start;
    if (closed != nullptr) *closed = peek() == c;
    skipIf(c);
    return length;
  }
  std::string_view text() const { return text_; }

 private:
  std::int32_t size() const { return static_cast<std::int32_t>(text_.size()); }
  std::string_view text_;
  std::int32_t position_ = 1;
};

}  // namespace qv::bookc
