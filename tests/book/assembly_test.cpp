// Putting paragraphs back together from the tables, and the two messages.
#include "book/assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture_book.h"
#include "tests/support/generated_book.h"
#include "tools/bookc/bookc.h"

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

// The assembly as the format defines it, a word at a time into a string:
// every word the chunk holds and its space while the text stays within
// 2,151 characters, the first word that does not fit and those after it
// dropped; positions outside the chunk and offsets outside its pool skipped.
std::pair<AssemblyResult, std::string> PlainAssembly(const Book& book, std::int32_t paragraph) {
  const ParagraphRecord* r = FindParagraph(book, paragraph);
  if (r == nullptr || !ParagraphHasText(book, paragraph)) return {AssemblyResult::NoText, ""};
  const Chunk& chunk = book.chunks[r->chunk];
  std::string text;
  for (std::int32_t i = std::max(r->firstWord, 0); i < std::min(r->endWord, chunk.wordCount); ++i) {
    if (chunk.wordOffsets[i] >= chunk.poolSize) continue;
    std::string word = chunk.pool + chunk.wordOffsets[i];
    if (text.size() + word.size() + 1 > kTextBufferSize - 1) return {AssemblyResult::TooManyWords, text};
    text += word + " ";
  }
  return {AssemblyResult::Assembled, text};
}

// Every paragraph in turn into the one buffer, as the reader assembles
// them, against the plain assembly.
void ExpectAsPlainAssembly(const Book& book) {
  TextBuffer buffer;
  std::memset(buffer.text, '?', sizeof buffer.text);
  std::int32_t differ = 0;
  for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
    auto [result, text] = PlainAssembly(book, p);
    if (result == AssemblyResult::NoText) continue;
    AssemblyResult got = AssembleText(book, p, buffer);
    if (got != result || text != buffer.text) {
      ADD_FAILURE() << "paragraph " << p << ": " << buffer.text << "\nexpected: " << text;
      if (++differ == 5) return;
    }
  }
}

TEST(AssembleText, GivesThePlainAssemblyOfEveryParagraphOfTheCarriedBook) {
  std::vector<bookc::Diagnostic> diagnostics;
  auto compiled = bookc::CompileBookFile(QV_SOURCE_DIR "/resources/book/grellhaven.book", diagnostics);
  ASSERT_NE(compiled, nullptr);
  ExpectAsPlainAssembly(compiled->book());
}

class AssembleGeneratedBook : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(AssembleGeneratedBook, GivesThePlainAssemblyOfEveryParagraph) {
  std::string problem;
  const Book& book = test::GeneratedBook(GetParam(), &problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(book.paragraphCount, GetParam());
  ExpectAsPlainAssembly(book);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AssembleGeneratedBook, ::testing::Values(1372, 5000, 32767));

// Words placed by hand one after the other in one pool, so that the last
// ones end at the end of the pool, and paragraph 2 made of them: lengths
// around a block, long words at the limit, and words that do not fit.
struct WordsCase {
  const char* name;
  std::vector<std::string> words;
};

std::vector<std::string> Repeated(std::size_t length, int count, std::vector<std::string> tail = {}) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(std::string(length, static_cast<char>('a' + i % 26)));
  words.insert(words.end(), tail.begin(), tail.end());
  return words;
}

void ExpectPlainAssemblyOfWords(const std::vector<std::string>& words) {
  std::string pool;
  std::vector<std::uint16_t> offsets;
  for (const std::string& w : words) {
    offsets.push_back(static_cast<std::uint16_t>(pool.size()));
    pool += w;
    pool.push_back('\0');
  }
  offsets.push_back(static_cast<std::uint16_t>(pool.size() + 3));  // damaged: outside the pool, skipped
  // Exactly as large as the pool, so that the sanitizer build sees a read past it.
  std::vector<char> exact(pool.begin(), pool.end());
  Chunk chunk{offsets.data(), static_cast<std::int32_t>(offsets.size()), exact.data(),
              static_cast<std::int32_t>(exact.size())};
  ParagraphRecord records[2] = {{}, {0, 0, chunk.wordCount + 2}};  // and past the chunk's end
  Book book;
  book.paragraphs = records;
  book.paragraphCount = 2;
  book.chunks = &chunk;
  book.chunkCount = 1;
  auto [result, text] = PlainAssembly(book, 2);
  TextBuffer buffer;
  std::memset(buffer.text, '?', sizeof buffer.text);
  EXPECT_EQ(AssembleText(book, 2, buffer), result);
  EXPECT_EQ(buffer.text, text);
}

class AssembleWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AssembleWords, GivesThePlainAssembly) { ExpectPlainAssemblyOfWords(GetParam().words); }

// A word of each length up to a block and past it, after text that ends at
// each place near the limit: the words that fit end at the limit or before
// it and nothing is written past the buffer (which the sanitizer build sees).
TEST(AssembleText, FitsOrDropsEveryWordNearTheLimit) {
  for (std::size_t at = 2100; at <= kTextBufferSize; ++at)
    for (std::size_t length = 1; length <= 18; ++length) {
      SCOPED_TRACE(std::to_string(at) + " then " + std::to_string(length));
      std::size_t blocks = at / 16, rest = at % 16;
      if (rest == 1) --blocks, rest += 16;  // no empty word
      std::vector<std::string> words = Repeated(15, static_cast<int>(blocks));
      if (rest > 0) words.push_back(std::string(rest - 1, 'r'));
      words.push_back(std::string(length, 'w'));
      words.push_back("<G>");
      ExpectPlainAssemblyOfWords(words);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, AssembleWords,
    ::testing::Values(
        WordsCase{"BlockSizes", {"a", "bcdefghijklmno", "bcdefghijklmnop", "bcdefghijklmnopq", std::string(31, 'r'),
                                 std::string(32, 's'), std::string(33, 't'), "<G>"}},
        WordsCase{"LastWordsAtThePoolsEnd", {"one", "two", "x", "abcdefghijklmnopqrstuvwxyz"}},
        WordsCase{"SixteenLettersToTheLimit", Repeated(16, 126, {"abcdefghi"})},     // 2,151
        WordsCase{"SixteenLettersOnePast", Repeated(16, 126, {"abcdefghij", "k"})},  // 2,152
        WordsCase{"LongWordsPastTheLimit", Repeated(40, 60)},
        WordsCase{"OneWordOfTheWholeLimit", {std::string(2150, 'w')}},
        WordsCase{"OneWordTooLong", {std::string(2151, 'w'), "after"}},
        WordsCase{"ShortWordsPastTheLimit", Repeated(1, 1100)}),
    test::CaseName());

}  // namespace
}  // namespace qv
