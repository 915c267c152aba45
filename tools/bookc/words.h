// Splitting a paragraph's text into the words the tables store.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::bookc {

struct WordSpan {
  std::int32_t begin = 0;  // index of its first character in the text
  std::int32_t length = 0;
};

// A word is a run of characters between spaces. Inside a command (between
// '<' and '>') a double-quoted argument stays part of one word with its
// spaces, together with whatever follows its closing quote up to the next
// space; outside commands a double quote is an ordinary character. Runs of
// spaces separate words like one space.
std::vector<WordSpan> SplitWords(std::string_view text);

}  // namespace qv::bookc
