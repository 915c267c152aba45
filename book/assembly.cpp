#include "book/assembly.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "book/book.h"
#include "book/message.h"

namespace qv {

namespace {

// The word at `word` and its space, at `out`, a byte at a time. Null when
// the word and its space do not fit before `limit`.
char* CopyWordBytes(const char* word, char* out, char* limit) {
  while (*word != '\0' && out < limit) *out++ = *word++;
  if (*word != '\0' || out + 1 > limit) return nullptr;
  *out++ = ' ';
  return out;
}

#if defined(__SSE2__)
constexpr std::int32_t kBlock = 16;

// A word as 16-byte blocks, for a word that fills its first block: each
// block is stored whole until the one that holds the word's NUL, which
// becomes its space. The caller has room for the first block: 16 bytes
// readable at `word` and writable at `out`. Null when the word and its
// space do not fit before `limit`.
char* CopyLongWord(const char* word, const char* poolEnd, char* out, char* limit, char* bufferEnd) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i spaces = _mm_set1_epi8(' ');
  for (;;) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word));
    __m128i nuls = _mm_cmpeq_epi8(block, zero);
    auto found = static_cast<unsigned>(_mm_movemask_epi8(nuls));
    if (found != 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(block, _mm_and_si128(nuls, spaces)));
      out += std::countr_zero(found) + 1;
      return out > limit ? nullptr : out;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
    word += kBlock;
    out += kBlock;
    // Near the end of the pool or of the buffer (and so past the limit).
    if (poolEnd - word < kBlock || bufferEnd - out < kBlock) return CopyWordBytes(word, out, limit);
  }
}
#endif

}  // namespace

AssemblyResult AssembleText(const Book& book, std::int32_t paragraph, TextBuffer& buffer, std::int32_t* wordCount) {
  const ParagraphRecord* record = FindParagraph(book, paragraph);
  if (record == nullptr || !ParagraphHasText(book, paragraph)) return AssemblyResult::NoText;
  std::int32_t count = record->endWord - record->firstWord;
  if (wordCount != nullptr) *wordCount = count;

  buffer.text[0] = '\0';
  // The chunk is looked at once, not for every word; what a damaged table
  // does not hold (positions outside the chunk, offsets outside its pool)
  // is skipped.
  if (book.chunks == nullptr) return AssemblyResult::Assembled;
  const Chunk& chunk = book.chunks[record->chunk];
  if (chunk.wordOffsets == nullptr || chunk.pool == nullptr) return AssemblyResult::Assembled;
  std::int32_t first = std::max(record->firstWord, 0);
  std::int32_t end = std::min(record->endWord, chunk.wordCount);

  // Kept in locals: the stores into the buffer could otherwise alias the
  // tables, and every word would read them again.
  const char* const pool = chunk.pool;
  const std::uint16_t* const offsets = chunk.wordOffsets;
  const std::int32_t poolSize = chunk.poolSize;
  char* const limit = buffer.text + (kTextBufferSize - 1);  // characters, the NUL aside
  char* out = buffer.text;
#if defined(__SSE2__)
  // A word shorter than a block, read whole from inside its pool and stored
  // whole inside the buffer, costs one load and one store and no branch on
  // its length: the block's NUL, found with one comparison, becomes the
  // word's space, and what stands past it is overwritten by the next word
  // or left after the text's NUL. The rest (long words, the end of the pool
  // or of the buffer, damaged offsets) takes the ways below.
  char* const bufferEnd = buffer.text + kTextBufferSize;
  char* const lastBlockOut = bufferEnd - kBlock;
  const char* const poolEnd = pool + std::max(poolSize, 0);
  const std::int32_t lastBlockIn = poolSize - kBlock;
  const __m128i zero = _mm_setzero_si128();
  const __m128i spaces = _mm_set1_epi8(' ');
#endif
  for (std::int32_t i = first; i < end; ++i) {
    std::uint16_t offset = offsets[i];
    char* next = nullptr;
#if defined(__SSE2__)
    if (offset <= lastBlockIn && out <= lastBlockOut) [[likely]] {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pool + offset));
      __m128i nuls = _mm_cmpeq_epi8(block, zero);
      auto found = static_cast<unsigned>(_mm_movemask_epi8(nuls));
      if (found != 0) [[likely]] {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(block, _mm_and_si128(nuls, spaces)));
        next = out + std::countr_zero(found) + 1;
        if (next > limit) next = nullptr;
      } else {
        next = CopyLongWord(pool + offset, poolEnd, out, limit, bufferEnd);
      }
    } else
#endif
    {
      if (offset >= poolSize) continue;
      next = CopyWordBytes(pool + offset, out, limit);
    }
    // The word and its space must fit with room left for the NUL; the words
    // after the first one that does not are dropped whole.
    if (next == nullptr) [[unlikely]] {
      *out = '\0';
      return AssemblyResult::TooManyWords;
    }
    out = next;
  }
  *out = '\0';
  return AssemblyResult::Assembled;
}

void AssembleParagraph(const Book& book, Platform& platform, std::int32_t paragraph, TextBuffer& buffer) {
  char message[40];
  std::int32_t wordCount = 0;
  switch (AssembleText(book, paragraph, buffer, &wordCount)) {
    case AssemblyResult::Assembled:
      return;
    case AssemblyResult::NoText:
      std::snprintf(message, sizeof message, "Paragraph %d does not exist", static_cast<int>(paragraph));
      break;
    case AssemblyResult::TooManyWords:
      std::snprintf(message, sizeof message, "%d is Too many words", static_cast<int>(wordCount));
      break;
  }
  ShowMessage(platform, message);
}

}  // namespace qv
