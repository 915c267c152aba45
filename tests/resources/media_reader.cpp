/*
 * Turns BMP and WAVE files into plain values a test can compare. Each reader loads all the bytes
 * first, then picks its numbers out by offset through little-endian helpers. The helpers do no
 * range check, so the size tests have to come before the reads they cover. A false result can
 * leave the caller's struct partly filled.
 */
#include "tests/resources/media_reader.h"

#include <cstring>

#include "tests/support/file_bytes.h"

namespace qv::test {
namespace {

std::vector<unsigned char> ReadAll(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Each byte is widened before its shift, since an int could not hold a byte of 128 or more shifted
// by 24.
std::uint32_t U32(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
         static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

}  // namespace

bool ReadBmp(const std::string& path, Bmp& bmp) {
  std::vector<unsigned char> d = ReadAll(path);
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || U32(d, 14) < 40 || U32(d, 30) != 0) return false;
  std::uint32_t offset = U32(d, 10);
  auto width = static_cast<std::int32_t>(U32(d, 18));
  auto height = static_cast<std::int32_t>(U32(d, 22));
  bmp.bits = U16(d, 28);
  bool bottomUp = height > 0;
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0) return false;
  bmp.width = width;
  bmp.height = height;
  bmp.pixels.clear();
  if (bmp.bits != 24) return true;
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16, while
  // 40 take exactly 120.
  std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  if (offset + stride * static_cast<std::size_t>(height) > d.size()) return false;
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store the last row first, so with 22 rows y = 0 reads stored row 21.
    std::size_t row = offset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      std::size_t p = row + static_cast<std::size_t>(x) * 3;
      bmp.pixels.push_back({d[p + 2], d[p + 1], d[p]});
    }
  }
  return true;
}

bool ReadWave(const std::string& path, Wave& wave) {
  std::vector<unsigned char> d = ReadAll(path);
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    std::uint32_t size = U32(d, at + 4);
    std::size_t body = at + 8;
    if (body + size > d.size()) return false;
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16) {
      wave.format = U16(d, body);
      wave.channels = U16(d, body + 2);
      wave.rate = static_cast<int>(U32(d, body + 4));
      wave.bits = U16(d, body + 14);
      haveFormat = true;
    } else if (std::memcmp(d.data() + at, "data", 4) == 0 && haveFormat) {
      wave.samples.clear();
      if (wave.bits == 8) {
        // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0.
        for (std::size_t i = 0; i < size; ++i) wave.samples.push_back((d[body + i] - 128) / 128.0);
      } else if (wave.bits == 16) {
        for (std::size_t i = 0; i + 1 < size; i += 2)
          wave.samples.push_back(static_cast<std::int16_t>(U16(d, body + i)) / 32768.0);
      }
      return true;
    }
    // An odd-sized body is followed by a pad byte that its size leaves out: 5 bytes take up 6.
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace qv::test
