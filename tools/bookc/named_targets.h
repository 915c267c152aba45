// Targets an author writes by the paragraph itself: P20 (its own number) or
// the name its @paragraph line gives it. The compiled text holds the
// reader's form in their place, the number one less, so the reader and its
// stored files never see them.
#pragma once

#include <string_view>
#include <vector>

#include "tools/bookc/source.h"

namespace qv::bookc {

// A name a paragraph may take: a letter, then letters, digits, '-' and '_';
// not the word "ending", and not P and a number, which name paragraphs already.
bool IsParagraphName(std::string_view word);

// Puts the reader's number in place of every target written as P20 or as a
// paragraph's name, in the tables and in the commands of paragraph text, and
// reports names declared twice and targets that name no paragraph of the
// book. Called by ParseBookSource once every directive is read.
void ResolveNamedTargets(BookSource& book, std::vector<Diagnostic>& diagnostics);

}  // namespace qv::bookc
