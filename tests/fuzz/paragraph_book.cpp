/*
 * Compiles one fixed book source when it is first needed, then builds for each object a variant
 * whose paragraph 2 holds the caller's words. The constructor copies the shared Book, packs the
 * words into a pool and offset table of its own, adds them as one more chunk and points paragraph
 * 2 at it. Bitmaps get their sizes from a table here. Last, the copied Book is redirected to the
 * object's vectors, once they have stopped growing. Tables that are not replaced, such as the
 * variables, remain those of the shared book.
 */
#include "tests/fuzz/paragraph_book.h"

#include <cstdio>
#include <cstdlib>

#include "book/reader_images.h"

namespace qv::fuzz {

namespace {

constexpr const char* kSource = R"(@title The Fuzzed Page
@copyright 2026 The Gamebook Reader Project
@language English
@author The Gamebook Reader Project
@presenter-picture 0
@title-picture 1
@blurb A book whose second paragraph is anything at all.
@web https://example.org/fuzz
@contact readers@example.org
@support support@example.org
@paragraphs 14
@picture 0 1100 27 20 a.bmp
@picture 1 1703 67 33 b.bmp
@picture 2 1704 200 13 c.bmp
@picture 3 1705 400 267 d.bmp
@sound 0 IMPGIGGLE a.wav
@sound 1 LIGHTNING a.wav
@variable 0 Character text describe P8 values Knight Thief
@variable 1 Lamp text describe P9 values unlit lit
@variable 2 Gold number limit 100 describe P10
@variable 3 Portrait picture describe P11 values 0 1 2
@variable 4 Rope text describe P9
@variable 5 Motto text describe P9 values "Who goes into the cellar with a lamp that will not light had better carry a second one too."
@restart 0 P12 "The gate"
@restart 1 P3
@paragraph 2
<G>
@paragraph 3
<u *0 "Again"> {<U>} <u *1 "From the top"> {<U>} <G>
@paragraph 4
The objective. <G>
@paragraph 5
The credits. <G>
@paragraph 8
A knight or a thief. <m "Back" 1> <G>
@paragraph 9
A lamp and a rope. <G>
@paragraph 10
Gold:<l %2>. <G>
@paragraph 11
<l %3> <G>
@paragraph 12
<s *0> <H>The Gate<J> <R %2 %2> <O (%1 = 1)>{Lit.}<E>{Dark.} <M "On" 12> <G>
@paragraph 13
<s *1> <N %4> <r %2 5> <n 1> <p 11> <G>
@paragraph 14
<V 3> <v 0> <T> <W 2> <B> Bold <D> <W 0> <A 1> <C> <G>
)";

struct BitmapSize {
  std::uint16_t id;
  std::int16_t width, height;
};
constexpr BitmapSize kSizes[] = {{1100, 40, 30}, {1703, 100, 50}, {1704, 300, 20}, {1705, 600, 400}};

// The tables every input shares, compiled once.
const bookc::CompiledBook& BaseBook() {
  // Built on the first call and kept until the program ends, so the pointers that each
  // ParagraphBook copies from it stay valid.
  static const std::unique_ptr<bookc::CompiledBook> base = [] {
    bookc::CompileOptions options;
    options.readImageFiles = false;
    for (int id : kBarImages) options.readerBitmaps.emplace_back(id, "bar.bmp");
    std::vector<bookc::Diagnostic> diagnostics;
    auto compiled = bookc::CompileBook(kSource, "fuzz.book", diagnostics, options);
    for (const bookc::Diagnostic& d : diagnostics) std::fprintf(stderr, "%s\n", d.text().c_str());
    if (compiled == nullptr) std::abort();  // the fixture itself is broken
    return compiled;
  }();
  return *base;
}

}  // namespace

ParagraphBook::ParagraphBook(const std::vector<std::string_view>& words) {
  const Book& base = BaseBook().book();
  book_ = base;

  // Every word starts below 65,536 bytes of the pool, as the word offsets
  // can hold; the words past that are left out.
  for (std::string_view word : words) {
    // The added 1 is the closing NUL. With 65,530 bytes in the pool a word of four letters still
    // fits and one of five does not. Stopping there, rather than skipping the word, keeps the
    // paragraph an unbroken beginning of the input.
    if (pool_.size() + word.size() + 1 > 0xFFFF) break;
    offsets_.push_back(static_cast<std::uint16_t>(pool_.size()));
    pool_.insert(pool_.end(), word.begin(), word.end());
    pool_.push_back('\0');
  }
  // With no words the chunk still gets a real pool of one NUL, and its word count stays 0.
  if (pool_.empty()) pool_.push_back('\0');

  // The shared chunks keep their indices, so the other paragraphs' records remain right; the new
  // chunk goes last.
  chunks_.assign(base.chunks, base.chunks + base.chunkCount);
  Chunk own;
  own.wordOffsets = offsets_.data();
  own.wordCount = static_cast<std::int32_t>(offsets_.size());
  own.pool = pool_.data();
  own.poolSize = static_cast<std::int32_t>(pool_.size());
  chunks_.push_back(own);

  paragraphs_.assign(base.paragraphs, base.paragraphs + base.paragraphCount);
  // Index 1 is paragraph 2. It covers its chunk from word 0 up to, but not including, wordCount.
  paragraphs_[1] = {static_cast<std::int16_t>(chunks_.size() - 1), 0, own.wordCount};

  bitmaps_.assign(base.bitmaps, base.bitmaps + base.bitmapCount);
  for (BitmapResource& b : bitmaps_) {
    b.width = 40;
    b.height = 22;  // the bar's images
    for (const BitmapSize& s : kSizes)
      if (s.id == b.id) {
        b.width = s.width;
        b.height = s.height;
      }
  }

  // book_ now points into this object's vectors, so the book is usable only while the object
  // lives.
  book_.paragraphs = paragraphs_.data();
  book_.chunks = chunks_.data();
  book_.chunkCount = static_cast<std::int16_t>(chunks_.size());
  book_.bitmaps = bitmaps_.data();
}

}  // namespace qv::fuzz
