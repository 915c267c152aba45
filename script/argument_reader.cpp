#include "script/argument_reader.h"

namespace qv {

bool ArgumentReader::skipPast(char c) {
  while (!atEnd()) {
    if (text_[position_++] == c) return true;
  }
  return false;
}

NumberRead ArgumentReader::readNumber() {
  // The value wraps in 32 bits as the reader keeps it; the written form
  // stops growing past 2^40, far beyond any table, so that it never overflows.
  constexpr std::int64_t kWrittenLimit = std::int64_t{1} << 40;
  std::uint32_t value = 0;
  std::int64_t written = 0;
  bool negative = false;
  bool digits = false;
  for (char c = peek(); c != '\0'; c = peek()) {
    if (c >= '0' && c <= '9') {
      value = value * 10u + static_cast<std::uint32_t>(c - '0');
      written = written * 10 + (c - '0');
      if (written > kWrittenLimit) written = kWrittenLimit;
      digits = true;
    } else if (c == '-') {
      negative = true;
    } else if (c != '+') {
      break;
    }
    ++position_;
  }
  NumberRead read;
  read.value = static_cast<std::int32_t>(negative ? 0u - value : value);
  read.written = negative ? -written : written;
  read.digits = digits;
  return read;
}

TextRead ArgumentReader::readUpTo(char end) {
  TextRead read;
  read.offset = position_;
  while (!atEnd() && text_[position_] != end) ++position_;
  read.length = position_ - read.offset;
  read.closed = skipIf(end);
  return read;
}

}  // namespace qv
