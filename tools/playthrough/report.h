// The playthroughs' report, for a person: coverage, endings, dead ends and
// every message box with the line that replays it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/playthrough/play_book.h"
#include "tools/playthrough/playthrough.h"

namespace qv::play {

// The book is only asked which paragraphs have text. reach (as PlayBook
// has it), when given, sets the paragraphs that no playthrough can reach
// apart from those it could have and did not.
void PrintReport(std::ostream& out, const PlaythroughReport& report, const Book& book, const std::string& bookPath,
                 const std::vector<Reach>* reach = nullptr);

}  // namespace qv::play
