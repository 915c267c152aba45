// The runner's input, a line at a time, with a bound on a line's length: an
// actions file with no line ends (/dev/zero, a binary file) must not fill
// memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace qv::runner {

// No action needs more: the longest label or typed answer is far shorter.
inline constexpr std::size_t kLongestActionLine = 4096;

enum class LineRead : unsigned char {
  Line,     // line holds the next line, without its line end
  End,      // the input ended
  TooLong,  // the next line is longer than kLongestActionLine; nothing more was read
};

LineRead ReadActionLine(std::istream& in, std::string& line);

}  // namespace qv::runner
