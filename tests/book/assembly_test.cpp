// Putting paragraphs back together from the tables, and the two messages.
#include "book/assembly.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture_book.h"

namespace qv {
namespace {

std::vector<std::string> MessageTexts(const HeadlessPlatform& platform) {
  std::vector<std::string> texts;
  for (const auto& m : platform.messages()) texts.push_back(m.text);
  return texts;
}

struct AssemblyCase {
  const char* name;
  const char* source;    // the paragraph as written in the book source
  const char* expected;  // the assembled text
};

class AssembleTextOf : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(AssembleTextOf, GivesEveryWordFollowedByOneSpace) {
  auto compiled = test::MakeBook({nullptr, GetParam().source});
  HeadlessPlatform platform(compiled->book());
  TextBuffer buffer;
  AssembleParagraph(compiled->book(), platform, 2, buffer);
  EXPECT_STREQ(buffer.text, GetParam().expected);
  EXPECT_TRUE(platform.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, AssembleTextOf,
    ::testing::Values(
        AssemblyCase{"ThreeCommands", "<F> <P> <G>", "<F> <P> <G> "},
        AssemblyCase{"Empty", "", ""},
        AssemblyCase{"SpacesFold", "One   two\n   three  <G>", "One two three <G> "},
        AssemblyCase{"QuotedArgumentKeepsItsSpaces", "<m \"Go  north\" 3> <G>", "<m \"Go  north\" 3> <G> "},
        AssemblyCase{"QuoteOutsideCommandIsOrdinary", "He said \"stop  here\" <G>", "He said \"stop here\" <G> "},
        AssemblyCase{"TextAfterClosingQuoteJoinsTheWord", "<L \"Climb it\"(16) 2 3> <G>", "<L \"Climb it\"(16) 2 3> <G> "},
        AssemblyCase{"RepeatedWords", "a a b a <G>", "a a b a <G> "}),
    test::CaseName());

TEST(AssembleParagraph, WithoutTextKeepsTheBufferAndReports) {
  auto compiled = test::MakeBook({nullptr, "First <G>"});
  const Book& book = compiled->book();
  HeadlessPlatform platform(book);
  TextBuffer buffer;
  AssembleParagraph(book, platform, 2, buffer);
  for (std::int32_t missing : {1, 0, -3, book.paragraphCount + 1, 40000}) {
    platform.clearMessages();
    AssembleParagraph(book, platform, missing, buffer);
    EXPECT_STREQ(buffer.text, "First <G> ") << missing;
    EXPECT_EQ(MessageTexts(platform), std::vector<std::string>{"Paragraph " + std::to_string(missing) + " does not exist"});
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].caption, "(default)");
    EXPECT_EQ(platform.messages()[0].style, MessageBoxStyle::Ok);
  }
}

TEST(AssembleParagraph, EmptyParagraphEmptiesTheBuffer) {
  auto compiled = test::MakeBook({nullptr, "Before <G>", ""});
  HeadlessPlatform platform(compiled->book());
  TextBuffer buffer;
  AssembleParagraph(compiled->book(), platform, 2, buffer);
  AssembleParagraph(compiled->book(), platform, 3, buffer);
  EXPECT_STREQ(buffer.text, "");
  EXPECT_TRUE(platform.messages().empty());
}

TEST(AssembleParagraph, TextOfExactly2151CharactersFits) {
  // 428 words of 4 letters, one of 6 and "<G>", each with its space.
  std::string text;
  for (int i = 0; i < 428; ++i) text += "abcd ";
  text += "xxxxxx <G>";
  auto compiled = test::MakeBook({nullptr, text.c_str()});
  HeadlessPlatform platform(compiled->book());
  TextBuffer buffer;
  AssembleParagraph(compiled->book(), platform, 2, buffer);
  EXPECT_EQ(std::strlen(buffer.text), 2151u);
  EXPECT_EQ(buffer.text, text + " ");
  EXPECT_TRUE(platform.messages().empty());
}

// The compiler refuses paragraphs past the limit, so an overlong one is
// built by hand: paragraph 2 of `count` words of three characters ("ww0",
// "ww1", ...), each stored at its own place in one chunk.
struct HandBook {
  explicit HandBook(int count) {
    for (int i = 0; i < count; ++i) {
      offsets.push_back(static_cast<std::uint16_t>(pool.size()));
      pool += "ww" + std::to_string(i % 10);
      pool.push_back('\0');
    }
    chunk = {offsets.data(), count, pool.data(), static_cast<std::int32_t>(pool.size())};
    records[1] = {0, 0, count};
    book.paragraphs = records;
    book.paragraphCount = 2;
    book.chunks = &chunk;
    book.chunkCount = 1;
  }
  std::vector<std::uint16_t> offsets;
  std::string pool;
  Chunk chunk;
  ParagraphRecord records[2];
  Book book;
};

TEST(AssembleParagraph, OneCharacterTooManyReportsTheWholeWordCount) {
  // Each word and its space take 4 characters: 538 of them make 2,152.
  HandBook hand(538);
  HeadlessPlatform platform(hand.book);
  TextBuffer buffer;
  std::memset(buffer.text, '?', sizeof buffer.text);
  AssembleParagraph(hand.book, platform, 2, buffer);
  EXPECT_EQ(MessageTexts(platform), std::vector<std::string>{"538 is Too many words"});
  std::size_t length = strnlen(buffer.text, sizeof buffer.text);
  ASSERT_LT(length, sizeof buffer.text);
  EXPECT_EQ(length, 2148u);  // the 537 words that fit whole
}

TEST(AssembleParagraph, FarTooManyWordsNeverOverrunsTheBuffer) {
  HandBook hand(3000);
  HeadlessPlatform platform(hand.book);
  TextBuffer buffer;
  AssembleParagraph(hand.book, platform, 2, buffer);
  EXPECT_EQ(MessageTexts(platform), std::vector<std::string>{"3000 is Too many words"});
  EXPECT_LE(strnlen(buffer.text, sizeof buffer.text), 2151u);
}

}  // namespace
}  // namespace qv
