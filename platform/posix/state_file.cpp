#include "platform/posix/state_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

PosixStateFiles::~PosixStateFiles() {
  for (auto& [handle, descriptor] : fds_) ::close(descriptor);
}

bool PosixStateFiles::exists(const char* name) const {
  struct stat st {};
  return ::stat(name, &st) == 0;
}

FileHandle PosixStateFiles::open(const char* name, bool createNew) {
  int flags = O_RDWR | O_CLOEXEC;
  if (createNew) flags |= O_CREAT | O_EXCL;
  int descriptor = ::open(name, flags, 0644);
  if (descriptor < 0) return 0;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return 0;
  }
  FileHandle handle = next_++;
  fds_[handle] = descriptor;
  return handle;
}

int PosixStateFiles::fd(FileHandle file) const {
  auto it = fds_.find(file);
  return it == fds_.end() ? -1 : it->second;
}

std::int32_t PosixStateFiles::read(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  int descriptor = fd(file);
  if (descriptor < 0 || n <= 0) return 0;
  std::int32_t total = 0;
  while (total < n) {
    ssize_t got = ::read(descriptor, buf + total, static_cast<size_t>(n - total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<std::int32_t>(got);
  }
  return total;
}

bool PosixStateFiles::seekToStart(FileHandle file) {
  int descriptor = fd(file);
  return descriptor >= 0 && ::lseek(descriptor, 0, SEEK_SET) == 0;
}

bool PosixStateFiles::write(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  int descriptor = fd(file);
  if (descriptor < 0) return false;
  std::int32_t total = 0;
  while (total < n) {
    ssize_t put = ::write(descriptor, buf + total, static_cast<size_t>(n - total));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    total += static_cast<std::int32_t>(put);
  }
  return true;
}

void PosixStateFiles::close(FileHandle file) {
  auto it = fds_.find(file);
  if (it == fds_.end()) return;
  ::close(it->second);  // releases the lock
  fds_.erase(it);
}

}  // namespace qv
