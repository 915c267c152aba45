// A small book whose paragraph 2 is text of the caller's: every kind of
// table entry the commands can name, with bitmap sizes of its own (no image
// file is read), so that any text can be built into a page.
//
//   pictures 0 to 3: bitmaps 1100 (40 x 30), 1703 (100 x 50), 1704 (300 x 20),
//                    1705 (600 x 400); the bar's 1107 to 1115 are 40 x 22
//   sounds 0 IMPGIGGLE, 1 LIGHTNING
//   variables 0 Character (text: Knight Thief), 1 Lamp (text: unlit lit),
//             2 Gold (number, limit 100), 3 Portrait (picture: 0 1 2),
//             4 Rope (text, no values), 5 Motto (text: one value of 94
//             characters, so that a few <l %5> fill the page buffer)
//   restart points 0 (paragraph 12, "The gate"), 1 (paragraph 3)
//   paragraphs 1 to 14; 6 and 7 have no text (the character and hints pages)
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "tools/bookc/bookc.h"

namespace qv::fuzz {

class ParagraphBook {
 public:
  // words: the text of paragraph 2, split into its words (the assembly puts
  // one space after each).
  explicit ParagraphBook(const std::vector<std::string_view>& words);
  const Book& book() const { return book_; }

 private:
  Book book_;
  std::vector<ParagraphRecord> paragraphs_;
  std::vector<Chunk> chunks_;
  std::vector<BitmapResource> bitmaps_;
  std::vector<std::uint16_t> offsets_;
  std::vector<char> pool_;
};

}  // namespace qv::fuzz
