// The reader at a terminal: the page reflowed to the terminal's width, keys
// read raw (numbers choose, Page Up and Down scroll, letters work the bar
// and the menu), the intro running on its own timer, the Yes/No boxes and
// the typed answers asked on the bottom line.
#pragma once

#include <cstdint>
#include <string>

#include "tools/runner/runner.h"

namespace qv::runner {

struct TerminalOptions {
  std::string bookDirectory;  // where the files the book names are found (its pictures)
  bool drawPictures = true;   // where the terminal can; else "[picture: TEXT]"
};

// Plays the book on standard input and output, which are a terminal, until
// the reader quits; its place is kept in the state file as at any close.
// Returns the reader's exit code.
std::int32_t RunTerminalReader(const Book& book, const RunnerOptions& options, const TerminalOptions& terminal);

}  // namespace qv::runner
