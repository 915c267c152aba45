// The reader's fuzz targets: each runs one input through the real code.
// libFuzzer drives them (tests/fuzz/fuzzer_main.cpp, built with QV_FUZZ=ON),
// and the regression test replays the committed inputs through them. A
// fault shows as a crash, a sanitizer report or a hang; message boxes are
// the reader's normal answer to bad text and are fine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::fuzz {

// The input as a book source, linted, and compiled with the image files
// left unread. When it compiles, every paragraph is assembled too.
void CompileBookSource(const std::uint8_t* data, std::size_t size);

// The input as paragraph 2 of a small book (its layout in
// paragraph_book.h): built and painted on the headless backend, scrolled,
// every button clicked and every entry box confirmed with typed text.
void PlayParagraph(const std::uint8_t* data, std::size_t size);

// The input as the carried book's state file in the current directory:
// loaded at start-up, the page it names built and painted, the state
// saved at exit.
void LoadStateFile(const std::uint8_t* data, std::size_t size);

}  // namespace qv::fuzz
