// A generated book of about 1,400 paragraphs and 130,000 words: every
// paragraph assembles back to exactly its source text, and the chunks keep
// their invariants, under the byte budget and under the 16-bit limit alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "book/assembly.h"
#include "book/book.h"
#include "tests/support/fixture_book.h"
#include "tools/bookc/bookc.h"

namespace qv::bookc {
namespace {

constexpr int kFirst = 6;  // MakeBookSource writes paragraphs 2 to 5
constexpr int kParagraphs = 1400;
constexpr int kLast = kFirst + kParagraphs - 1;

struct Generated {
  std::string tables;                  // the @paragraph directives
  std::vector<std::string> assembled;  // expected text of paragraph kFirst + i
  long words = 0;
};

// A small deterministic generator, so that a failure can be reproduced.
struct Random {
  std::uint32_t state = 12345;
  std::uint32_t next(std::uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  }
};

std::string Word(Random& r) {
  // About 30,000 distinct words of 2 to 9 letters, so that pools grow large.
  std::uint32_t id = r.next(30000);
  std::string w;
  do {
    w.push_back(static_cast<char>('a' + id % 26));
    id /= 26;
  } while (id > 0);
  w.push_back(static_cast<char>('a' + r.next(26)));
  return w;
}

Generated Generate() {
  Random r;
  Generated g;
  for (int n = kFirst; n <= kLast; ++n) {
    std::vector<std::string> words;
    int count = 88 + static_cast<int>(r.next(10));
    for (int i = 0; i + 1 < count; ++i) {
      if (r.next(20) == 0) {
        // A hotword whose quoted label keeps its spaces, even doubled ones.
        int target = kFirst - 1 + static_cast<int>(r.next(kParagraphs));
        words.insert(words.end(), {"<m", "\"" + Word(r) + "  " + Word(r) + " it\"", std::to_string(target) + ">"});
        i += 2;
      } else {
        words.push_back(Word(r));
      }
    }
    words.push_back("<G>");
    // Written with runs of spaces and line ends between words.
    std::string source = "@paragraph " + std::to_string(n) + "\n";
    std::string expected;
    std::size_t lineLength = 0;
    for (const std::string& w : words) {
      source += w;
      lineLength += w.size();
      if (lineLength > 60) {
        source += "\n";
        lineLength = 0;
      } else {
        source += std::string(1 + r.next(3), ' ');
        ++lineLength;
      }
      expected += w + " ";
    }
    g.tables += source + "\n";
    g.assembled.push_back(expected);
    g.words += static_cast<long>(words.size());
  }
  return g;
}

const Generated& TheBook() {
  static const Generated g = Generate();
  return g;
}

std::unique_ptr<CompiledBook> Compile(std::int32_t chunkBytes) {
  std::vector<Diagnostic> diagnostics;
  CompileOptions options;
  options.chunkBytes = chunkBytes;
  std::string source = test::MakeBookSource({}, TheBook().tables);
  auto compiled = CompileBook(source, QV_FIXTURE_DIR "/large.book", diagnostics, options);
  for (const Diagnostic& d : diagnostics) ADD_FAILURE() << d.text();
  return compiled;
}

void ExpectChunkInvariants(const Book& book) {
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> ranges(static_cast<std::size_t>(book.chunkCount));
  for (int n = 1; n <= book.paragraphCount; ++n) {
    const ParagraphRecord& p = book.paragraphs[n - 1];
    if (p.chunk < 0) continue;
    ASSERT_LT(p.chunk, book.chunkCount);
    ASSERT_LE(0, p.firstWord);
    ASSERT_LE(p.firstWord, p.endWord);
    ASSERT_LE(p.endWord, book.chunks[p.chunk].wordCount);
    ranges[static_cast<std::size_t>(p.chunk)].emplace_back(p.firstWord, p.endWord);
  }
  for (int c = 0; c < book.chunkCount; ++c) {
    const Chunk& chunk = book.chunks[c];
    // The paragraphs cover the word offsets from 0 to the end without a gap;
    // the last ends exactly at the end.
    auto& r = ranges[static_cast<std::size_t>(c)];
    std::sort(r.begin(), r.end());
    std::int32_t at = 0;
    for (auto [first, end] : r) {
      EXPECT_EQ(first, at) << "chunk " << c;
      at = end;
    }
    EXPECT_EQ(at, chunk.wordCount) << "chunk " << c;
    // Every offset is the start of a word below 65,536; no word twice.
    std::set<std::string> pool;
    for (std::int32_t i = 0; i < chunk.poolSize; i += static_cast<std::int32_t>(std::strlen(chunk.pool + i)) + 1) {
      EXPECT_LT(i, 65536) << "chunk " << c;
      EXPECT_TRUE(pool.insert(chunk.pool + i).second) << "chunk " << c << " holds " << chunk.pool + i << " twice";
    }
    for (std::int32_t i = 0; i < chunk.wordCount; ++i) {
      std::uint16_t offset = chunk.wordOffsets[i];
      ASSERT_LT(offset, chunk.poolSize);
      EXPECT_TRUE(offset == 0 || chunk.pool[offset - 1] == '\0') << "chunk " << c << " word " << i;
      EXPECT_NE(chunk.pool[offset], '\0') << "an empty word in chunk " << c;
    }
  }
}

void ExpectEveryParagraphAssembles(const Book& book) {
  TextBuffer buffer;
  for (int i = 0; i < kParagraphs; ++i) {
    ASSERT_EQ(AssembleText(book, kFirst + i, buffer), AssemblyResult::Assembled) << kFirst + i;
    ASSERT_EQ(buffer.text, TheBook().assembled[static_cast<std::size_t>(i)]) << "paragraph " << kFirst + i;
  }
}

TEST(LargeBook, IsAsLargeAsTheRealOne) {
  EXPECT_GT(TheBook().words, 125000);
  EXPECT_LT(TheBook().words, 140000);
}

TEST(LargeBook, AssemblesBackUnderTheChunkBudget) {
  auto compiled = Compile(CompileOptions{}.chunkBytes);
  ASSERT_NE(compiled, nullptr);
  const Book& book = compiled->book();
  EXPECT_EQ(book.paragraphCount, kLast);
  EXPECT_GE(book.chunkCount, 5);
  for (int c = 0; c < book.chunkCount; ++c)
    EXPECT_LE(book.chunks[c].wordCount * 2 + book.chunks[c].poolSize, CompileOptions{}.chunkBytes);
  ExpectChunkInvariants(book);
  ExpectEveryParagraphAssembles(book);
}

TEST(LargeBook, AssemblesBackWhenOnlyTheSixteenBitLimitSplitsChunks) {
  auto compiled = Compile(1 << 30);
  ASSERT_NE(compiled, nullptr);
  const Book& book = compiled->book();
  EXPECT_GE(book.chunkCount, 2);
  std::int32_t largest = 0;
  for (int c = 0; c < book.chunkCount; ++c) largest = std::max(largest, book.chunks[c].poolSize);
  EXPECT_GT(largest, 60000);  // the limit, not the budget, closed the chunks
  ExpectChunkInvariants(book);
  ExpectEveryParagraphAssembles(book);
}

TEST(SmallChunks, EveryParagraphIsWholeInOneChunk) {
  // A budget smaller than any paragraph: each one gets a chunk of its own,
  // and empty paragraphs join the chunk being filled.
  std::vector<Diagnostic> diagnostics;
  CompileOptions options;
  options.chunkBytes = 1;
  std::string source = test::MakeBookSource({"", "One two <G>", "", "three four five <G>", "six <G>", nullptr, ""});
  auto compiled = CompileBook(source, QV_FIXTURE_DIR "/small.book", diagnostics, options);
  ASSERT_NE(compiled, nullptr);
  const Book& book = compiled->book();
  EXPECT_EQ(book.chunkCount, 3);
  ExpectChunkInvariants(book);
  EXPECT_FALSE(ParagraphHasText(book, 6));
  EXPECT_TRUE(ParagraphHasText(book, 7));
  TextBuffer buffer;
  const char* expected[] = {"", "One two <G> ", "", "three four five <G> ", "six <G> "};
  for (int n = 1; n <= 5; ++n) {
    ASSERT_EQ(AssembleText(book, n, buffer), AssemblyResult::Assembled);
    EXPECT_STREQ(buffer.text, expected[n - 1]) << n;
  }
}

}  // namespace
}  // namespace qv::bookc
