// The fixture helpers other tests build their books with.
#include "tests/support/fixture_book.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "book/book.h"

namespace qv {
namespace {

TEST(FixtureBook, ABadSourceFailsTheTestAndGivesAnEmptyBook) {
  std::unique_ptr<bookc::CompiledBook> compiled;
  // The target is written with the reader's number, one less than the paragraph's, so 9 is
  // reported as paragraph 10. The macro catches the failure that MakeBook raises, and the result
  // is assigned to a variable declared outside it so that it can be examined afterwards.
  EXPECT_NONFATAL_FAILURE(compiled = test::MakeBook({nullptr, "<M \"Go\" 9> <G>"}),
                          "error: target 9 leads to paragraph 10");
  ASSERT_NE(compiled, nullptr);
  EXPECT_EQ(compiled->book().paragraphCount, 0);
  // Paragraph 2 had text in the source, yet none of it survives a failed compile.
  EXPECT_EQ(FindParagraph(compiled->book(), 2), nullptr);
}

TEST(FixtureBook, MakeBookFillsTheFixedParagraphsAndTakesItsCountFromTables) {
  auto compiled = test::MakeBook({"<P> <G>"},
                                 "@paragraph 9\n<n 0> <G>\n@variable 0 Lamp text describe P9 values off on\n");
  const Book& book = compiled->book();
  // The highest @paragraph number sets the count, not how many have text: paragraphs 6 to 8 are
  // gaps.
  EXPECT_EQ(book.paragraphCount, 9);
  EXPECT_TRUE(ParagraphHasText(book, 1));
  for (int fixed = 2; fixed <= 5; ++fixed) EXPECT_TRUE(ParagraphHasText(book, fixed));  // "<G>"
  EXPECT_FALSE(ParagraphHasText(book, 6));
  EXPECT_TRUE(ParagraphHasText(book, 9));
  EXPECT_EQ(book.variableCount, 1);
  EXPECT_STREQ(book.header.title, "Test Book");
  EXPECT_EQ(book.pictureCount, 3);
  EXPECT_EQ(book.soundCount, 3);
}

TEST(FixtureBook, LoadsAFixtureFile) {
  auto compiled = test::LoadFixture("generated.book");
  EXPECT_EQ(compiled->book().paragraphCount, 12);
}

}  // namespace
}  // namespace qv
