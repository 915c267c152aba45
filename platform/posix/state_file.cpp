#include "platform/posix/state_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {

PosixStateFiles::~PosixStateFiles() {
  for (auto& [handle, descriptor] : fds_) ::close(descriptor);
}

bool PosixStateFiles::exists(const char* name) const {
  struct stat st {};
  return ::stat(name, &st) == 0;
}

FileHandle PosixStateFiles::open(const char* name, bool createNew) {
  // O_NONBLOCK: opening a FIFO or a device must not wait for a peer.
  int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK;
  if (createNew) flags |= O_CREAT | O_EXCL;
  int descriptor = ::open(name, flags, 0644);
  if (descriptor < 0) {
    problem_ = std::strerror(errno);
    return 0;
  }
  // Only a regular file holds a state image: a read from a FIFO would wait
  // for ever, a device would give or take bytes that are not the state.
  struct stat st {};
  if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(descriptor);
    problem_ = "not a regular file";
    return 0;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    problem_ = errno == EWOULDBLOCK ? "held by another copy of the reader" : std::strerror(errno);
    ::close(descriptor);
    return 0;
  }
  // Reads and writes of a regular file do not block; a plain descriptor
  // keeps them simple.
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  problem_ = "";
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
