// Reads the committed media files back for the resource checks: the pixels
// of a 24-bit BMP and the format and samples of a PCM WAVE file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Pixel&) const = default;
};

struct Bmp {
  int width = 0, height = 0, bits = 0;
  std::vector<Pixel> pixels;  // rows from the top
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// False when the file is not an uncompressed BMP with a BITMAPINFOHEADER;
// bits tells the depth, pixels are read only at 24 bits.
bool ReadBmp(const std::string& path, Bmp& bmp);

struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;  // -1 to 1
};

// False when the file is not a RIFF WAVE file with fmt and data chunks.
bool ReadWave(const std::string& path, Wave& wave);

}  // namespace qv::test
