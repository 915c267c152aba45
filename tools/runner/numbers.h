// The whole numbers of the runner's actions and options, read without ever
// overflowing: a number too large is no number.
#pragma once

#include <cstdint>
#include <string>

namespace qv::runner {

// Digits only, at most most; false for anything else.
bool ReadWholeNumber(const std::string& text, std::int32_t most, std::int32_t* value);
// "WIDTHxHEIGHT" (or with X), each side from 1 to most; false for anything else.
bool ReadSize(const std::string& text, std::int32_t most, std::int32_t* width, std::int32_t* height);

}  // namespace qv::runner
