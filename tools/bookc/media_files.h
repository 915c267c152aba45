// Reading what the tables need from a book's image and sound files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::bookc {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// A 24-bit BMP's pixel size. Empty problem on success; otherwise what is
// wrong, e.g. "cannot be opened", "is not a regular file" (a FIFO, a
// device: never read) or "is not a 24-bit BMP".
ImageSize ReadBmpSize(const std::string& path, std::string& problem);

// A 24-bit BMP's pixels, top row first, three bytes a pixel in red, green,
// blue order; empty, with the problem as above, when it cannot be read.
struct ImagePixels {
  ImageSize size;
  std::vector<std::uint8_t> rgb;
};
ImagePixels ReadBmpPixels(const std::string& path, std::string& problem);

// Whether the file is a RIFF WAVE file; the problem as above.
void CheckWaveFile(const std::string& path, std::string& problem);

}  // namespace qv::bookc
