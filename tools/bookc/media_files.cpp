#include "tools/bookc/media_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace qv::bookc {
namespace {

std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr long kCannotOpen = -1;
constexpr long kNotAFile = -2;

// Up to n bytes of the file from offset at on; the count read, kCannotOpen
// or kNotAFile. Opened without waiting (a FIFO would wait for a writer) and
// read only when it is a regular file: a FIFO, a terminal or /dev/stdin on
// a pipe would hang the compiler, a device would give endless bytes.
long ReadAt(const std::string& path, long at, unsigned char* buf, long n) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kCannotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNotAFile;
  }
  long total = 0;
  while (total < n) {
    ssize_t got = ::pread(fd, buf + total, static_cast<size_t>(n - total), at + total);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += got;
  }
  ::close(fd);
  return total;
}

long ReadStart(const std::string& path, unsigned char* buf, long n) { return ReadAt(path, 0, buf, n); }

// The problem of a file that could not be read, or nullptr.
const char* ReadProblem(long n) {
  if (n == kCannotOpen) return "cannot be opened";
  if (n == kNotAFile) return "is not a regular file";
  return nullptr;
}

struct BmpHeader {
  ImageSize size;
  bool topDown = false;
  std::uint32_t pixelsAt = 0;  // offset of the first row in the file
};

BmpHeader ReadBmpHeader(const std::string& path, std::string& problem) {
  // The file header (14 bytes) and a BITMAPINFOHEADER or a later one (40 or more).
  unsigned char h[54] = {};
  long n = ReadStart(path, h, sizeof h);
  if (const char* unread = ReadProblem(n)) {
    problem = unread;
    return {};
  }
  if (n < 26 || h[0] != 'B' || h[1] != 'M') {
    problem = "is not a BMP file";
    return {};
  }
  std::uint32_t headerSize = Read32(h + 14);
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;
  if (headerSize == 12) {  // BITMAPCOREHEADER
    width = Read16(h + 18);
    height = Read16(h + 20);
    bits = Read16(h + 24);
  } else if (headerSize >= 40 && n >= 54) {
    width = static_cast<std::int32_t>(Read32(h + 18));
    height = static_cast<std::int32_t>(Read32(h + 22));  // negative: a top-down bitmap
    bits = Read16(h + 28);
    compression = Read32(h + 30);
  } else {
    problem = "has a BMP header this compiler does not know";
    return {};
  }
  BmpHeader header;
  header.topDown = height < 0;
  if (height < 0) height = -height;
  if (bits != 24 || compression != 0) {
    problem = "is not an uncompressed 24-bit BMP (it has " + std::to_string(bits) + " bits a pixel)";
    return {};
  }
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    problem = "has a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return {};
  }
  header.size = {static_cast<int>(width), static_cast<int>(height)};
  header.pixelsAt = Read32(h + 10);
  return header;
}

}  // namespace

ImageSize ReadBmpSize(const std::string& path, std::string& problem) { return ReadBmpHeader(path, problem).size; }

ImagePixels ReadBmpPixels(const std::string& path, std::string& problem) {
  BmpHeader header = ReadBmpHeader(path, problem);
  if (!problem.empty()) return {};
  const auto width = static_cast<std::size_t>(header.size.width);
  const auto height = static_cast<std::size_t>(header.size.height);
  const std::size_t stride = (width * 3 + 3) / 4 * 4;  // rows are padded to four bytes
  std::vector<std::uint8_t> file(stride * height);
  const long wanted = static_cast<long>(file.size());
  if (ReadAt(path, static_cast<long>(header.pixelsAt), file.data(), wanted) != wanted) {
    problem = "ends before its last row of pixels";
    return {};
  }
  ImagePixels image;
  image.size = header.size;
  image.rgb.resize(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = file.data() + stride * (header.topDown ? y : height - 1 - y);
    std::uint8_t* out = image.rgb.data() + width * 3 * y;
    for (std::size_t x = 0; x < width; ++x) {  // the file keeps blue, green, red
      out[3 * x] = row[3 * x + 2];
      out[3 * x + 1] = row[3 * x + 1];
      out[3 * x + 2] = row[3 * x];
    }
  }
  return image;
}

void CheckWaveFile(const std::string& path, std::string& problem) {
  unsigned char h[12] = {};
  long n = ReadStart(path, h, sizeof h);
  if (const char* unread = ReadProblem(n)) {
    problem = unread;
  } else if (n < 12 || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) {
    problem = "is not a WAVE file";
  }
}

}  // namespace qv::bookc
