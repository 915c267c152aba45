// Large books for the benchmarks and the scale test, generated from a seed:
// the shape of a full-sized gamebook (a start, a restart page, description
// paragraphs for the variables, a branching story with endings, dice,
// typed answers, held items and valued variables, pictures and sounds) at
// any size the format allows, the same text for the same shape and seed.
#pragma once

#include <cstdint>
#include <string>

namespace qv::gen {

// A full-sized book of 1,372 paragraphs carries 141 variables, 19 restart
// points, 183 pictures and 72 sounds; a table left at -1 is scaled from
// those by the paragraph count (the restart points no further than the
// restart page can offer).
struct LargeBookShape {
  std::int32_t paragraphs = 1372;
  std::int32_t variables = -1;
  std::int32_t restartPoints = -1;
  std::int32_t pictures = -1;
  std::int32_t sounds = -1;
  std::uint64_t seed = 1;
};

inline constexpr std::int32_t kFewestParagraphs = 40;
inline constexpr std::int32_t kMostEntries = 32767;  // of any table

struct LargeBook {
  LargeBookShape shape;   // every table's size filled in
  std::string source;     // the book source
  std::int64_t words = 0;  // word occurrences of all paragraphs, commands included
  std::int32_t offered = 0;  // restart points the restart page offers
};

// The tables' sizes a shape comes to; false, with the reason, when the
// shape is outside what the generator can make.
bool ResolveShape(LargeBookShape& shape, std::string& problem);

// The one picture file and the one sound file every picture and sound of
// the book is made from, relative to the source as the format has it.
struct LargeBookMedia {
  std::string picture = "media/picture.bmp";
  std::string sound = "media/sound.wav";
};

// The shape must resolve.
LargeBook GenerateLargeBook(const LargeBookShape& shape, const LargeBookMedia& media = {});

// Writes directory/name (the source) and the picture and sound it names
// (a 2 x 2 picture and a tenth of a second of silence) in directory/media. False, with the reason, when a file cannot be
// written or the shape does not resolve.
bool WriteLargeBook(const LargeBookShape& shape, const std::string& directory, const std::string& name,
                    LargeBook& book, std::string& problem);

}  // namespace qv::gen
