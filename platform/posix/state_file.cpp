// Opening the state file under its lock, reading it and closing it.
#include "platform/posix/state_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// A name beside name: its directory, a dot, its own file name and the suffix.
std::string HiddenBeside(const std::string& name, const char* suffix) {
  std::size_t slash = name.rfind('/');
  std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  return directory + "." + file + suffix;
}

// The lock is taken again when the lock file was removed or replaced
// between its open and its lock; a few tries are plenty.
constexpr int kLockTries = 4;

}  // namespace

std::string PosixStateFiles::LockFileName(const std::string& name) { return HiddenBeside(name, ".lock"); }
std::string PosixStateFiles::NewCopyName(const std::string& name) { return HiddenBeside(name, ".new"); }

PosixStateFiles::~PosixStateFiles() {
  for (auto& [handle, file] : files_) {
    ::close(file.fd);
    ::close(file.lock);
  }
}

bool PosixStateFiles::exists(const char* name) const {
  struct stat st {};
  return ::lstat(name, &st) == 0;
}

bool PosixStateFiles::fail(const std::string& why) {
  problem_ = why;
  return false;
}

int PosixStateFiles::takeLock(const std::string& name) {
  std::string lockName = LockFileName(name);
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    // O_NOFOLLOW: a symbolic link in the lock's place is refused, not followed.
    int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (lock < 0) {
      fail("the lock file " + lockName + ": " + std::strerror(errno));
      return -1;
    }
    struct stat opened {};
    if (::fstat(lock, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(lock);
      fail("the lock file " + lockName + " is not a regular file");
      return -1;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
      heldByAnother_ = errno == EWOULDBLOCK;
      fail(heldByAnother_ ? "held by another copy of the reader" : std::strerror(errno));
      ::close(lock);
      return -1;
    }
    // The lock guards the name only while the name still names this file.
    struct stat named {};
    if (::lstat(lockName.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      return lock;
    ::close(lock);
  }
  fail("the lock file " + lockName + " keeps being replaced");
  return -1;
}

// The existing file, or the regular file of the user's own that its
// symbolic link names; path is then that file's.
int PosixStateFiles::openExisting(const char* name, std::string& path) {
  // O_NONBLOCK: opening a FIFO or a device must not wait for a peer.
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
  struct stat link {};
  bool symbolic = ::lstat(name, &link) == 0 && S_ISLNK(link.st_mode);
  path = name;
  if (symbolic) {
    char* target = ::realpath(name, nullptr);
    if (target == nullptr) {
      fail(std::string("a symbolic link to nothing that opens: ") + std::strerror(errno));
      return -1;
    }
    path = target;
    std::free(target);
  }
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0) {
    fail(std::strerror(errno));
    return -1;
  }
  // Only a regular file holds a state image: a read from a FIFO would wait
  // for ever, a device would give or take bytes that are not the state.
  struct stat st {};
  const char* refused = nullptr;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    refused = symbolic ? "a symbolic link to something that is not a regular file" : "not a regular file";
  } else if (symbolic && st.st_uid != ::geteuid()) {
    // Another user's link would have the save overwrite a file of its choosing.
    refused = "a symbolic link to a file of another user";
  }
  if (refused != nullptr) {
    ::close(fd);
    fail(refused);
    return -1;
  }
  return fd;
}

FileHandle PosixStateFiles::open(const char* name, bool createNew) {
  heldByAnother_ = false;
  int lock = takeLock(name);
  if (lock < 0) return 0;
  std::string path = name;
  int fd = -1;
  if (createNew) {
    // O_EXCL creates a new file and never follows a symbolic link.
    fd = ::open(name, O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0) fail(errno == EEXIST ? "made meanwhile by another copy of the reader" : std::strerror(errno));
  } else {
    fd = openExisting(name, path);
  }
  if (fd < 0) {
    ::close(lock);
    return 0;
  }
  // Reads of a regular file do not block; a plain descriptor keeps them simple.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  problem_.clear();
  FileHandle handle = next_++;
  files_[handle] = OpenFile{fd, lock, path};
  return handle;
}

PosixStateFiles::OpenFile* PosixStateFiles::find(FileHandle file) {
  auto it = files_.find(file);
  return it == files_.end() ? nullptr : &it->second;
}

std::int32_t PosixStateFiles::read(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  OpenFile* f = find(file);
  if (f == nullptr || n <= 0) return 0;
  std::int32_t total = 0;
  while (total < n) {
    ssize_t got = ::read(f->fd, buf + total, static_cast<size_t>(n - total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<std::int32_t>(got);
  }
  return total;
}

bool PosixStateFiles::seekToStart(FileHandle file) {
  OpenFile* f = find(file);
  if (f == nullptr) return fail("the file is not open");
  return ::lseek(f->fd, 0, SEEK_SET) == 0 || fail(std::strerror(errno));
}

void PosixStateFiles::close(FileHandle file) {
  auto it = files_.find(file);
  if (it == files_.end()) return;
  ::close(it->second.fd);
  ::close(it->second.lock);  // releases the lock
  files_.erase(it);
}

}  // namespace qv
