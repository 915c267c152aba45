// How long a book is to read: the words of each paragraph and of the whole
// book, as a reader meets them (bookc --stats).
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "book/book.h"

namespace qv::bookc {

// The words a reader reads in a paragraph's text: its plain text (titles
// too) and the quoted labels of its hotwords; not the commands, their
// numbers or typed answers, nor the braces of blocks. A word is a run of
// characters between spaces that holds a letter or a digit.
std::int32_t CountReadWords(std::string_view text);

// Every paragraph with text and its words, then the book's total.
void PrintWordStats(std::ostream& out, const Book& book);

}  // namespace qv::bookc
