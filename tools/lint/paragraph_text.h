// A paragraph's text as the reader's scanner splits it: its commands, each
// with the place of every character, and the words it shows first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/bookc/source.h"

namespace qv::lint {

struct PlacedCommand {
  std::string text;                // between '<' and '>', the letter first
  std::size_t open = 0;            // index of its '<' in the paragraph text
  std::vector<std::size_t> index;  // of each character of text in the paragraph text

  // The paragraph-text index of command offset i; past the end, the '>'.
  std::size_t at(std::int32_t offset) const;
  std::size_t close = 0;           // index of its '>'
};

// Every command the scanner would run with every block shown: a '<' inside
// a command drops the command begun so far, a '}' drops it unrun, a '{' is
// not part of it.
std::vector<PlacedCommand> SplitCommands(const std::string& text);

// What names a paragraph on a map: its title (between <H> and <J>, without
// commands) when it has one, else its first plain words, at most about
// maxCharacters long.
std::string ParagraphCaption(const std::string& text, std::size_t maxCharacters);

}  // namespace qv::lint
