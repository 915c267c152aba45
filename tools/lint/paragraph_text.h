// A paragraph's text as the reader's scanner splits it: its commands, each
// with the place of every character, and the words it shows first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/bookc/placed_commands.h"
#include "tools/bookc/source.h"

namespace qv::lint {

// Every command the scanner would run with every block shown (the book
// compiler splits them so too).
using bookc::PlacedCommand;
using bookc::SplitCommands;

// What names a paragraph on a map: its title (between <H> and <J>, without
// commands) when it has one, else its first plain words, at most about
// maxCharacters long.
std::string ParagraphCaption(const std::string& text, std::size_t maxCharacters);

}  // namespace qv::lint
