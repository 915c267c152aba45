// The state file on POSIX systems: an open file held under an exclusive
// advisory lock (flock) for as long as it is open, so that a second copy of
// the reader cannot take it.
#pragma once

#include <cstdint>
#include <map>

#include "platform/platform.h"

namespace qv {

class PosixStateFiles {
 public:
  PosixStateFiles() = default;
  PosixStateFiles(const PosixStateFiles&) = delete;
  PosixStateFiles& operator=(const PosixStateFiles&) = delete;
  ~PosixStateFiles();

  bool exists(const char* name) const;
  // createNew: the file must not exist yet (it is created, mode 0644).
  // 0 when the file cannot be opened or created, or another process holds its lock.
  // Only a regular file opens: a directory, a FIFO or a device does not.
  FileHandle open(const char* name, bool createNew);
  // Why the last open failed ("" after one that succeeded).
  const char* problem() const { return problem_; }
  std::int32_t read(FileHandle file, std::uint8_t* buf, std::int32_t n);
  bool seekToStart(FileHandle file);
  bool write(FileHandle file, const std::uint8_t* buf, std::int32_t n);
  void close(FileHandle file);

 private:
  int fd(FileHandle file) const;
  std::map<FileHandle, int> fds_;
  FileHandle next_ = 1;
  const char* problem_ = "";
};

}  // namespace qv
