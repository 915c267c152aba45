// Putting a paragraph's words back together into the text the scanner reads.
#pragma once

#include <cstdint>

namespace qv {

struct Book;
class Platform;

// At most 2,151 characters and a NUL. Holds the paragraph assembled last;
// nothing clears it between page builds.
inline constexpr int kTextBufferSize = 2152;

struct TextBuffer {
  char text[kTextBufferSize] = {};
};

enum class AssemblyResult : std::uint8_t { Assembled, NoText, TooManyWords };

// The assembly without its report, for tools that run without a platform.
// NoText leaves the buffer as it was; TooManyWords keeps the words that fit
// whole and sets *wordCount to the paragraph's whole word count.
AssemblyResult AssembleText(const Book& book, std::int32_t paragraph, TextBuffer& buffer,
                            std::int32_t* wordCount = nullptr);

// The paragraph's words, each followed by one space, into the buffer.
// A paragraph without text leaves the buffer as it was and reports
// "Paragraph %d does not exist"; an overlong one reports "%d is Too many words"
// once and keeps the words that fit whole.
void AssembleParagraph(const Book& book, Platform& platform, std::int32_t paragraph, TextBuffer& buffer);

}  // namespace qv
