// The clock, the system's version, the state file and the running copy.
#include <sys/utsname.h>
#include <time.h>

#include <cstdio>

#include "platform/qt/qt_platform.h"
#include "platform/qt/single_instance.h"

namespace qv {

namespace {
constexpr int kRunningCopyRetryMs = 2000;
}  // namespace

// Milliseconds since the system started, as GetTickCount.
std::uint32_t QtPlatform::tickCount() {
  if (options_.tickCount) return *options_.tickCount;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
  return static_cast<std::uint32_t>(ms);
}

// The kernel's major and minor version ("6.1.0-18-amd64" gives 6.1).
void QtPlatform::osVersion(std::int32_t* major, std::int32_t* minor) {
  *major = 0;
  *minor = 0;
  utsname name{};
  if (uname(&name) != 0) return;
  int a = 0, b = 0;
  if (std::sscanf(name.release, "%d.%d", &a, &b) >= 1) {
    *major = a;
    *minor = b;
  }
}

bool QtPlatform::fileExists(const char* name) { return files_.exists(name); }
// The box the reader then shows cannot say why; a terminal can.
FileHandle QtPlatform::openExclusive(const char* name, bool createNew) {
  FileHandle file = files_.open(name, createNew);
  if (file == 0) std::fprintf(stderr, "gamebook-reader: %s: %s\n", name, files_.problem());
  return file;
}
std::int32_t QtPlatform::readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  return files_.read(file, buf, n);
}
bool QtPlatform::seekToStart(FileHandle file) { return files_.seekToStart(file); }
bool QtPlatform::writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  bool written = files_.write(file, buf, n);
  if (!written) std::fprintf(stderr, "gamebook-reader: the place in the book could not be kept: %s\n", files_.problem());
  return written;
}
void QtPlatform::closeFile(FileHandle file) { files_.close(file); }
const char* QtPlatform::fileProblem() { return files_.problem(); }
void QtPlatform::keepDiscardedCopy(FileHandle file) {
  std::string kept = files_.keepCopy(file);
  if (kept.empty()) {
    std::fprintf(stderr, "gamebook-reader: the state file holds no saved place, and no copy of it could be kept: %s\n",
                 files_.problem());
  } else {
    std::fprintf(stderr, "gamebook-reader: the state file holds no saved place; what it held is kept in %s\n",
                 kept.c_str());
  }
}

// A copy that holds the state file may be starting: it is given a moment
// to listen. Where nothing holds the file, nothing will answer.
bool QtPlatform::bringRunningCopyForward(const char* className) {
  return SingleInstance::AskRunningCopy(className, files_.heldByAnother() ? kRunningCopyRetryMs : 0);
}

}  // namespace qv
