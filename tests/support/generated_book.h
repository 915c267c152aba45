// Generated books (tests/generator) compiled for tests and benchmarks, as
// fixture books are: as if they lay in tests/fixtures, every picture made
// from images/40x30.bmp and every sound from sounds/beep.wav, with the
// reader's own bitmaps.
#pragma once

#include <cstdint>
#include <string>

#include "book/book.h"
#include "tests/generator/large_book.h"

namespace qv::test {

// The generated source of that many paragraphs (the default shape, seed 1).
const gen::LargeBook& GeneratedSource(std::int32_t paragraphs);

// Its tables, compiled once for the program and kept; an empty book, with
// the compiler's first problem in *problem, should it not compile.
const Book& GeneratedBook(std::int32_t paragraphs, std::string* problem = nullptr);

}  // namespace qv::test
