// Pages of the carried book that the smoke test visits: found by what their
// text holds, so that the test follows whatever book is carried.
#pragma once

#include <cstdint>
#include <string>

namespace qv {
struct Book;
}

namespace qv::smoke {

// A story paragraph that opens with a title and shows a picture and a
// hotword button; failing that one with a picture; 0 when there is none.
std::int16_t FindPicturePage(const Book& book, bool* opensWithTitle);

// A paragraph with a typed-answer hotword, and the answer of it that is as
// long as the box allows (the longest); 0 when there is none.
std::int16_t FindTypedAnswerPage(const Book& book, std::string* longestAnswer);

}  // namespace qv::smoke
