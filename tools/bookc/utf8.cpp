/*
 * Decodes one multi-byte UTF-8 character strictly and spells its code point, so a message can name
 * the character instead of its single bytes.
 */
#include "tools/bookc/utf8.h"

#include <cstdio>

namespace qv::bookc {

std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t* code) {
  auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || i + length > text.size()) return 0;
  // The mask keeps the lead byte's payload, 0x0F for length 3: E2 80 99 goes 0x2, 0x80, 0x2019.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast is indexed by length and catches overlong forms such as E0 80 80. *code is left
  // untouched on every failure.
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *code = c;
  return length;
}

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

}  // namespace qv::bookc
