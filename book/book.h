// The constant tables of the one book the reader carries, and their lookups.
//
// The tables are generated from a book source by tools/bookc (or built in
// memory by the same library); the reader never writes them. The run-time
// fields of variables and restart points live in the variable store.
#pragma once

#include <cstdint>

namespace qv {

struct BookHeader {
  const char* title = "";
  const char* copyright = "";
  std::uint32_t reserved = 0;
  const char* language = "";
  const char* author = "";
  std::int16_t presenterPicture = 0;
  const char* blurb = "";
  std::int16_t titlePicture = 0;
  const char* web = "";
  const char* contact = "";
  const char* support = "";
};

// Every paragraph the book refers to (a command's targets, a variable's
// description, a restart point's paragraph) is written as its number minus
// one; moves take the paragraph itself. These two are the only place that
// knows it.
constexpr std::int64_t ParagraphOfWritten(std::int64_t written) { return written + 1; }
constexpr std::int64_t WrittenOfParagraph(std::int64_t paragraph) { return paragraph - 1; }

// Paragraph n is entry n - 1 of the paragraph index.
struct ParagraphRecord {
  std::int16_t chunk = -1;  // -1: the paragraph has no text
  std::int32_t firstWord = 0;
  std::int32_t endWord = 0;
};

struct Chunk {
  const std::uint16_t* wordOffsets = nullptr;  // one per word occurrence, into pool
  std::int32_t wordCount = 0;
  const char* pool = nullptr;  // each distinct word once, NUL-terminated
  std::int32_t poolSize = 0;
};

// A picture's text says in a few words what it shows, for those who cannot
// see it: a screen reader's name for a picture hotword, a terminal's stand-in.
inline constexpr int kMaxPictureText = 99;  // characters, as a hotword's label

struct PictureRecord {
  std::uint16_t bitmapId = 0;
  std::int16_t nominalWidth = 0;
  std::int16_t nominalHeight = 0;
  const char* text = nullptr;  // nullptr when the book gives none
};

enum VariableKind : std::uint8_t { kTextVariable = 0, kNumberVariable = 1, kPictureVariable = 2 };

struct VariableRecord {
  const char* name = "";
  std::uint8_t kind = kTextVariable;
  std::int16_t valueLimit = 0;    // length of the value list; 0 without one
  std::int16_t valueMinimum = 0;
  std::int16_t descriptionParagraph = 0;        // written: see ParagraphOfWritten
  const char* const* textValues = nullptr;      // text variable: valueLimit entries
  const std::int16_t* pictureValues = nullptr;  // picture variable: valueLimit picture indices
};

struct RestartPointRecord {
  const char* name = "";
  std::int16_t paragraph = 0;  // written: see ParagraphOfWritten
};

// A bitmap resource the reader can show: the book's pictures and the reader's
// own images (control bar, icon), with the pixel size read from the image
// file when the tables were built.
struct BitmapResource {
  std::uint16_t id = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  const char* file = "";  // as written in the book source, relative to it
};

struct SoundResource {
  const char* name = "";
  const char* file = "";
};

struct Book {
  BookHeader header;
  const ParagraphRecord* paragraphs = nullptr;
  std::int16_t paragraphCount = 0;
  const Chunk* chunks = nullptr;
  std::int16_t chunkCount = 0;
  const PictureRecord* pictures = nullptr;
  std::int16_t pictureCount = 0;
  const SoundResource* sounds = nullptr;  // the sound table: names, in index order
  std::int16_t soundCount = 0;
  const VariableRecord* variables = nullptr;
  std::int16_t variableCount = 0;
  const RestartPointRecord* restartPoints = nullptr;
  std::int16_t restartPointCount = 0;
  const BitmapResource* bitmaps = nullptr;  // every bitmap resource, sorted by id
  // 32 bits: the book's 32,767 pictures at most and the reader's own images.
  std::int32_t bitmapCount = 0;
};

// Lookups. Each guards its index: outside the table it returns nullptr (or 0),
// never reads past the table.
const ParagraphRecord* FindParagraph(const Book& book, std::int32_t paragraph);
bool ParagraphHasText(const Book& book, std::int32_t paragraph);
// Inline: assembly asks for every word of every page it builds.
inline const char* ChunkWord(const Book& book, std::int32_t chunk, std::int32_t position) {
  if (book.chunks == nullptr || chunk < 0 || chunk >= book.chunkCount) return nullptr;
  const Chunk& c = book.chunks[chunk];
  if (c.wordOffsets == nullptr || c.pool == nullptr || position < 0 || position >= c.wordCount) return nullptr;
  std::uint16_t offset = c.wordOffsets[position];
  if (offset >= c.poolSize) return nullptr;
  return c.pool + offset;
}
std::uint16_t PictureBitmapId(const Book& book, std::int32_t picture);  // 0 outside the table
const char* PictureText(const Book& book, std::int32_t picture);       // nullptr outside, or without one
const char* SoundName(const Book& book, std::int32_t sound);           // nullptr outside
const VariableRecord* FindVariable(const Book& book, std::int32_t variable);
const RestartPointRecord* FindRestartPoint(const Book& book, std::int32_t point);
const BitmapResource* FindBitmap(const Book& book, std::int32_t resourceId);

}  // namespace qv
