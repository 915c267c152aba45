// The playthroughs' report, for a person: coverage, endings, dead ends and
// every message box with the line that replays it.
#pragma once

#include <ostream>
#include <string>

#include "tools/playthrough/playthrough.h"

namespace qv::play {

// The book is only asked which paragraphs have text.
void PrintReport(std::ostream& out, const PlaythroughReport& report, const Book& book, const std::string& bookPath);

}  // namespace qv::play
