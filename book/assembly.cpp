#include "book/assembly.h"

#include <algorithm>
#include <cstdio>

#include "book/book.h"
#include "book/message.h"

namespace qv {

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

  char* const start = buffer.text;
  char* const limit = buffer.text + (kTextBufferSize - 1);  // characters, the NUL aside
  char* out = start;
  for (std::int32_t i = first; i < end; ++i) {
    std::uint16_t offset = chunk.wordOffsets[i];
    if (offset >= chunk.poolSize) continue;
    const char* word = chunk.pool + offset;
    // The word and its space must fit with room left for the NUL; the words
    // after the first one that does not are dropped whole. Copied as it is
    // measured: words are short, and this runs for every page.
    char* wordStart = out;
    while (*word != '\0' && out < limit) *out++ = *word++;
    if (*word != '\0' || out + 1 > limit) {
      *wordStart = '\0';
      return AssemblyResult::TooManyWords;
    }
    *out++ = ' ';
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
