// The crash-safe save of the state file, and the copy of a file the reader
// discards.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/state_file.h"

namespace qv {

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;
// NAME.discarded, then NAME.discarded-2 and on: enough for any player.
constexpr int kDiscardedCopies = 99;

bool WriteAll(int fd, const std::uint8_t* buf, std::size_t n) {
  std::size_t total = 0;
  while (total < n) {
    ssize_t put = ::write(fd, buf + total, n - total);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    total += static_cast<std::size_t>(put);
  }
  return true;
}

// Copies what from holds from offset on to the end of to.
bool CopyFrom(int from, off_t offset, int to) {
  std::uint8_t block[kCopyBlock];
  for (;;) {
    ssize_t got = ::pread(from, block, sizeof block, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, block, static_cast<std::size_t>(got))) return false;
    offset += got;
  }
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file that nobody else has open, with the mode given.
int CreateNew(const std::string& name, mode_t mode) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) ::fchmod(fd, mode);  // the mode asked for, whatever the umask
  return fd;
}

}  // namespace

bool PosixStateFiles::fails(FileStep step) {
  if (fault_.step != step) return false;
  errno = fault_.error;
  fault_ = {};
  return true;
}

bool PosixStateFiles::write(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  OpenFile* f = find(file);
  if (f == nullptr || n < 0) return fail("the file is not open");
  struct stat st {};
  if (::fstat(f->fd, &st) != 0) return fail(std::strerror(errno));

  // The copy's name is the reader's own and the lock is held: one left by a
  // copy that was killed while it saved is simply replaced.
  std::string copy = NewCopyName(f->path);
  ::unlink(copy.c_str());
  int out = fails(FileStep::CreateCopy) ? -1 : CreateNew(copy, st.st_mode & 07777);
  if (out < 0) return fail(std::strerror(errno));
  // A step that fails leaves the file as it was and takes the copy away.
  auto abandon = [&](int error, bool open) {
    if (open) ::close(out);
    ::unlink(copy.c_str());
    return fail(std::strerror(error));
  };
  auto size = static_cast<std::size_t>(n);
  if (fails(FileStep::WriteCopy)) {
    int error = errno;
    WriteAll(out, buf, size / 2);
    return abandon(error, true);
  }
  // The image, and then whatever the file holds past it.
  if (!WriteAll(out, buf, size) || !CopyFrom(f->fd, static_cast<off_t>(n), out)) return abandon(errno, true);
  if (fails(FileStep::SyncCopy) || ::fsync(out) != 0) return abandon(errno, true);
  if (::close(out) != 0) return abandon(errno, false);
  if (fails(FileStep::Rename) || ::rename(copy.c_str(), f->path.c_str()) != 0) return abandon(errno, false);

  // The rename itself reaches the disk with the directory.
  std::string directory = DirectoryOf(f->path);
  int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool durable = dir >= 0 && !fails(FileStep::SyncDirectory) && (::fsync(dir) == 0 || errno == EINVAL);
  int error = errno;
  if (dir >= 0) ::close(dir);
  if (!durable) return fail(std::string("the new file may not have reached the disk: ") + std::strerror(error));
  problem_.clear();
  return true;
}

std::string PosixStateFiles::keepCopy(FileHandle file) {
  OpenFile* f = find(file);
  if (f == nullptr) {
    fail("the file is not open");
    return "";
  }
  struct stat st {};
  ::fstat(f->fd, &st);
  for (int n = 1; n <= kDiscardedCopies; ++n) {
    std::string name = f->path + ".discarded" + (n == 1 ? std::string() : "-" + std::to_string(n));
    int out = CreateNew(name, st.st_mode & 07777);
    if (out < 0 && errno == EEXIST) continue;
    if (out < 0) break;
    bool copied = CopyFrom(f->fd, 0, out) && ::fsync(out) == 0;
    int error = errno;
    if (::close(out) == 0 && copied) {
      problem_.clear();
      return name;
    }
    ::unlink(name.c_str());
    errno = error;
    break;
  }
  fail(errno == EEXIST ? std::string("every name for a copy is taken") : std::strerror(errno));
  return "";
}

}  // namespace qv
