// Distributing the paragraphs' words over chunks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"

namespace qv::bookc {

struct PackedChunk {
  std::vector<std::uint16_t> offsets;  // one per word occurrence
  std::string pool;                    // each distinct word once, each followed by a NUL
};

struct PackedParagraphs {
  std::vector<PackedChunk> chunks;
  std::vector<ParagraphRecord> records;  // entry n - 1 for paragraph n
};

// The words of paragraph n are words[n - 1]; no value: the paragraph has no
// text. Paragraphs go into chunks in number order, each whole into one
// chunk; a chunk is closed when the next paragraph would take its offsets
// and pool together past chunkBytes, or would start a word at or beyond
// 65,536 bytes into its pool. A paragraph always fits an empty chunk.
PackedParagraphs PackParagraphs(const std::vector<std::optional<std::vector<std::string_view>>>& words,
                                std::int32_t chunkBytes);

}  // namespace qv::bookc
