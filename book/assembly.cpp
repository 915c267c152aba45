#include "book/assembly.h"

#include <cstdio>

#include "book/book.h"
#include "book/message.h"

namespace qv {

AssemblyResult AssembleText(const Book& book, std::int32_t paragraph, TextBuffer& buffer, std::int32_t* wordCount) {
  const ParagraphRecord* record = FindParagraph(book, paragraph);
  if (record == nullptr || !ParagraphHasText(book, paragraph)) return AssemblyResult::NoText;
  std::int32_t count = record->endWord - record->firstWord;
  if (wordCount != nullptr) *wordCount = count;

  constexpr std::int32_t kLimit = kTextBufferSize - 1;  // characters, the NUL aside
  std::int32_t length = 0;
  buffer.text[0] = '\0';
  for (std::int32_t i = record->firstWord; i < record->endWord; ++i) {
    const char* word = ChunkWord(book, record->chunk, i);
    if (word == nullptr) continue;  // a damaged table: skip what is not there
    // The word and its space must fit with room left for the NUL; the words
    // after the first one that does not are dropped whole. Copied as it is
    // measured: words are short, and this runs for every page.
    std::int32_t start = length;
    while (*word != '\0' && length < kLimit) buffer.text[length++] = *word++;
    if (*word != '\0' || length + 1 > kLimit) {
      buffer.text[start] = '\0';
      return AssemblyResult::TooManyWords;
    }
    buffer.text[length++] = ' ';
  }
  buffer.text[length] = '\0';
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
