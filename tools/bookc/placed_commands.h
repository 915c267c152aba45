// The commands of a paragraph's text as the reader's scanner collects them,
// each with the place of every character in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::bookc {

struct PlacedCommand {
  std::string text;                // between '<' and '>', the letter first
  std::size_t open = 0;            // index of its '<' in the paragraph text
  std::vector<std::size_t> index;  // of each character of text in the paragraph text
  std::size_t close = 0;           // index of its '>'

  // The paragraph-text index of command offset i; past the end, the '>'.
  std::size_t at(std::int32_t offset) const;
};

// Every command the scanner would run with every block shown: a '<' inside
// a command drops the command begun so far, a '}' drops it unrun, a '{' is
// not part of it.
std::vector<PlacedCommand> SplitCommands(const std::string& text);

}  // namespace qv::bookc
