/*
 * Cuts a text into spans in a single pass, with begin at -1 while no word is open.
 */
#include "tools/bookc/words.h"

namespace qv::bookc {

std::vector<WordSpan> SplitWords(std::string_view text) {
  std::vector<WordSpan> words;
  bool inCommand = false;
  bool inQuote = false;
  std::int32_t begin = -1;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(text.size()); ++i) {
    char c = text[static_cast<std::size_t>(i)];
    // A space in a quoted argument falls through and stays in the word: <l "go on" 5> gives the
    // spans {0,2}, {3,7} and {11,2}.
    if (c == ' ' && !inQuote) {
      if (begin >= 0) words.push_back({begin, i - begin});
      begin = -1;
      continue;
    }
    if (begin < 0) begin = i;
    if (inQuote) {
      if (c == '"') inQuote = false;
    } else if (c == '<') {
      inCommand = true;
    } else if (c == '>') {
      inCommand = false;
    } else if (c == '"' && inCommand) {
      inQuote = true;
    }
  }
  if (begin >= 0) words.push_back({begin, static_cast<std::int32_t>(text.size()) - begin});
  return words;
}

}  // namespace qv::bookc
