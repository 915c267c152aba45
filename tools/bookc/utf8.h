// Reading a character of UTF-8 text, for messages that name it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::bookc {

// The length of the well-formed UTF-8 sequence of two to four bytes at
// text[i], with its code point in *code; 0 when none stands there (an ASCII
// byte, a stray or cut byte, an overlong form, a surrogate).
std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t* code);

// "U+2019".
std::string CodePointName(char32_t code);

}  // namespace qv::bookc
