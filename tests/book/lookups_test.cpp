// The lookups of the book tables, and their guards at every table's edges.
#include <gtest/gtest.h>

#include <string>

#include "book/book.h"
#include "tests/support/fixture_book.h"

namespace qv {
namespace {

// Compiles one small book and reads it back through the lookup functions, taking entries at the
// ends of its tables and numbers just outside them. The fixture appends these lines to the source
// that test::MakeBook builds, so picture 3 here continues pictures that come from there. A lookup
// that finds nothing answers nullptr, false or 0. The last test repeats the lookups on a
// default-constructed Book, whose tables are empty.
const char kTables[] = R"(@variable 0 Lamp text describe P2 values unlit lit
@variable 1 Gold number limit 100 describe P3
@variable 2 Crest picture describe P13 values 2 0
@variable 3 Rope text describe P4
@restart 0 P13 "By the well"
@restart 1 P4
@picture 3 1705 27 20 images/40x30.bmp "A lamp on a cellar stair"
)";

// The longest text the compiler takes for a picture; 100 characters are refused.
const std::string kLongestPictureText(99, 'w');

class Lookups : public ::testing::Test {
 protected:
  // nullptr leaves paragraph 1 without text, and "<G>" becomes paragraph 2. The @paragraph 13 line
  // raises the count to 13, so paragraph 12 exists without a text.
  std::unique_ptr<bookc::CompiledBook> compiled = test::MakeBook(
      {nullptr, "<G>"}, kTables + ("@picture 4 1706 27 20 images/40x30.bmp " + kLongestPictureText + "\n") +
                            "@paragraph 13\n<s *0> <G>\n");
  // Refers into compiled, which owns the book. Members are initialised in the order they are
  // declared, so this must stay below it.
  const Book& book = compiled->book();
};

TEST_F(Lookups, ParagraphsByNumber) {
  ASSERT_EQ(book.paragraphCount, 13);
  // Paragraphs are numbered from 1 but stored from 0: paragraph 13 is paragraphs[12].
  EXPECT_EQ(FindParagraph(book, 1), &book.paragraphs[0]);
  EXPECT_EQ(FindParagraph(book, 13), &book.paragraphs[12]);
  EXPECT_FALSE(ParagraphHasText(book, 1));
  EXPECT_TRUE(ParagraphHasText(book, 2));
  EXPECT_FALSE(ParagraphHasText(book, 12));
  EXPECT_TRUE(ParagraphHasText(book, 13));
  for (std::int32_t outside : {0, -1, 14, 32767, -32768}) {
    EXPECT_EQ(FindParagraph(book, outside), nullptr) << outside;
    EXPECT_FALSE(ParagraphHasText(book, outside)) << outside;
  }
}

TEST_F(Lookups, WordsOfAChunk) {
  const ParagraphRecord* p = FindParagraph(book, 13);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(ChunkWord(book, p->chunk, p->firstWord), "<s");
  // endWord is one past the last word. The text splits at its spaces into "<s", "*0>" and "<G>",
  // so a command can span several words.
  EXPECT_STREQ(ChunkWord(book, p->chunk, p->endWord - 1), "<G>");
  const Chunk& chunk = book.chunks[p->chunk];
  EXPECT_EQ(ChunkWord(book, p->chunk, chunk.wordCount), nullptr);
  EXPECT_EQ(ChunkWord(book, p->chunk, -1), nullptr);
  EXPECT_EQ(ChunkWord(book, -1, 0), nullptr);
  EXPECT_EQ(ChunkWord(book, book.chunkCount, 0), nullptr);
}

TEST_F(Lookups, PicturesSoundsAndBitmaps) {
  EXPECT_EQ(PictureBitmapId(book, 0), 1100);
  EXPECT_EQ(PictureBitmapId(book, 2), 1704);
  EXPECT_EQ(PictureBitmapId(book, 5), 0);
  EXPECT_EQ(PictureBitmapId(book, -1), 0);
  EXPECT_STREQ(SoundName(book, 0), "IMPGIGGLE");
  EXPECT_STREQ(SoundName(book, 2), "VAMPIREHISS");
  EXPECT_EQ(SoundName(book, 3), nullptr);
  EXPECT_EQ(SoundName(book, -1), nullptr);

  struct Expected {
    int id, width, height;
  };
  for (Expected e : {Expected{1100, 40, 30}, Expected{1703, 100, 50}, Expected{1704, 300, 20}, Expected{1107, 40, 22},
                     Expected{1115, 40, 22}}) {
    const BitmapResource* b = FindBitmap(book, e.id);
    ASSERT_NE(b, nullptr) << e.id;
    EXPECT_EQ(b->width, e.width) << e.id;
    EXPECT_EQ(b->height, e.height) << e.id;
  }
  // 420 is an id the compiler reserves for the reader, yet the lookup has no bitmap for it. 1106
  // and 1116 lie beside the reader's run 1107 to 1115, 1702 and 1707 beside the book's 1703 to
  // 1706.
  for (int missing : {0, 420, 1106, 1116, 1702, 1707, 65535, -1}) EXPECT_EQ(FindBitmap(book, missing), nullptr) << missing;
}

TEST_F(Lookups, PictureTexts) {
  EXPECT_STREQ(PictureText(book, 3), "A lamp on a cellar stair");
  EXPECT_EQ(PictureText(book, 4), kLongestPictureText);
  // Pictures 0 and 2 exist but have no text; the other indices lie outside the table. Both cases
  // give nullptr.
  for (std::int32_t without : {0, 2, 5, -1, 32767}) EXPECT_EQ(PictureText(book, without), nullptr) << without;
}

TEST_F(Lookups, VariablesAndRestartPoints) {
  const VariableRecord* lamp = FindVariable(book, 0);
  ASSERT_NE(lamp, nullptr);
  EXPECT_STREQ(lamp->name, "Lamp");
  EXPECT_EQ(lamp->kind, kTextVariable);
  // For a list of values the limit is their count, here unlit and lit; for the number variable
  // below it is the written 100.
  EXPECT_EQ(lamp->valueLimit, 2);
  EXPECT_EQ(lamp->descriptionParagraph, 1);  // P2, stored one less
  EXPECT_STREQ(lamp->textValues[1], "lit");

  const VariableRecord* gold = FindVariable(book, 1);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->kind, kNumberVariable);
  EXPECT_EQ(gold->valueLimit, 100);
  EXPECT_EQ(gold->textValues, nullptr);

  const VariableRecord* crest = FindVariable(book, 2);
  ASSERT_NE(crest, nullptr);
  EXPECT_EQ(crest->kind, kPictureVariable);
  ASSERT_EQ(crest->valueLimit, 2);
  EXPECT_EQ(crest->pictureValues[0], 2);
  EXPECT_EQ(crest->pictureValues[1], 0);
  EXPECT_EQ(crest->descriptionParagraph, 12);

  const VariableRecord* rope = FindVariable(book, 3);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->valueLimit, 0);  // no value list: only its held flag counts
  EXPECT_EQ(rope->textValues, nullptr);

  EXPECT_EQ(FindVariable(book, 4), nullptr);
  EXPECT_EQ(FindVariable(book, -1), nullptr);

  const RestartPointRecord* well = FindRestartPoint(book, 0);
  ASSERT_NE(well, nullptr);
  EXPECT_STREQ(well->name, "By the well");
  EXPECT_EQ(well->paragraph, 12);  // P13, stored one less
  ASSERT_NE(FindRestartPoint(book, 1), nullptr);
  // A restart point written without a name has an empty one, while a point that does not exist
  // gives nullptr.
  EXPECT_STREQ(FindRestartPoint(book, 1)->name, "");
  EXPECT_EQ(FindRestartPoint(book, 2), nullptr);
  EXPECT_EQ(FindRestartPoint(book, -1), nullptr);
}

TEST(LookupsOfAnEmptyBook, FindNothing) {
  Book empty;
  EXPECT_EQ(FindParagraph(empty, 1), nullptr);
  EXPECT_FALSE(ParagraphHasText(empty, 1));
  EXPECT_EQ(ChunkWord(empty, 0, 0), nullptr);
  EXPECT_EQ(PictureBitmapId(empty, 0), 0);
  EXPECT_EQ(SoundName(empty, 0), nullptr);
  EXPECT_EQ(FindVariable(empty, 0), nullptr);
  EXPECT_EQ(FindRestartPoint(empty, 0), nullptr);
  EXPECT_EQ(FindBitmap(empty, 1100), nullptr);
}

}  // namespace
}  // namespace qv
