/*
 * Bounds-checked lookups into a book's constant tables. Paragraphs count from one; pictures,
 * sounds, variables and restart points count from zero, and bitmaps are found by id with a binary
 * search. The pointers handed out lead into the book's own tables, so they last no longer than
 * those do.
 */
#include "book/book.h"

namespace qv {

const ParagraphRecord* FindParagraph(const Book& book, std::int32_t paragraph) {
  // With paragraphCount 3, paragraphs 1 to 3 pass and map to entries 0 to 2; 0 and 4 give nullptr.
  if (book.paragraphs == nullptr || paragraph < 1 || paragraph > book.paragraphCount) return nullptr;
  return &book.paragraphs[paragraph - 1];
}

bool ParagraphHasText(const Book& book, std::int32_t paragraph) {
  const ParagraphRecord* record = FindParagraph(book, paragraph);
  // A chunk of -1 fails here, so AssembleText can index book.chunks after testing only that
  // pointer.
  return record != nullptr && record->chunk >= 0 && record->chunk < book.chunkCount;
}

std::uint16_t PictureBitmapId(const Book& book, std::int32_t picture) {
  if (book.pictures == nullptr || picture < 0 || picture >= book.pictureCount) return 0;
  return book.pictures[picture].bitmapId;
}

const char* PictureText(const Book& book, std::int32_t picture) {
  if (book.pictures == nullptr || picture < 0 || picture >= book.pictureCount) return nullptr;
  return book.pictures[picture].text;
}

const char* SoundName(const Book& book, std::int32_t sound) {
  if (book.sounds == nullptr || sound < 0 || sound >= book.soundCount) return nullptr;
  return book.sounds[sound].name;
}

const VariableRecord* FindVariable(const Book& book, std::int32_t variable) {
  if (book.variables == nullptr || variable < 0 || variable >= book.variableCount) return nullptr;
  return &book.variables[variable];
}

const RestartPointRecord* FindRestartPoint(const Book& book, std::int32_t point) {
  if (book.restartPoints == nullptr || point < 0 || point >= book.restartPointCount) return nullptr;
  return &book.restartPoints[point];
}

const BitmapResource* FindBitmap(const Book& book, std::int32_t resourceId) {
  if (book.bitmaps == nullptr || book.bitmapCount <= 0) return nullptr;
  // The table is sorted by id.
  std::int32_t low = 0;
  std::int32_t high = book.bitmapCount - 1;
  while (low <= high) {
    // Halving the difference rather than the sum cannot overflow. For id 9 among 3, 7, 9, entry 1
    // is tried first, then entry 2.
    std::int32_t mid = low + (high - low) / 2;
    std::int32_t id = book.bitmaps[mid].id;
    if (id == resourceId) return &book.bitmaps[mid];
    if (id < resourceId)
      low = mid + 1;
    else
      high = mid - 1;
  }
  return nullptr;
}

}  // namespace qv
