// The state file on POSIX systems.
//
// A second copy of the reader is kept out by an exclusive advisory lock
// (flock) on a lock file beside the state file, taken before the state file
// is looked at and held until it is closed. The state file itself cannot be
// the lock: a save puts a new file in its place, and a file removed or
// renamed during a run would take its lock with it.
//
// A save never writes into the state file: the new contents go to a file
// beside it, reach the disk (fsync), and then take its place (rename), so
// that a crash or a power loss at any moment leaves the old image or the new
// one. A symbolic link is followed only to a regular file of the user's own,
// and then the file it names is the one replaced.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/platform.h"

namespace qv {

// The steps of a save, for tests that make one of them fail.
enum class FileStep : std::uint8_t { None, CreateCopy, WriteCopy, SyncCopy, Rename, SyncDirectory };
struct FileFault {
  FileStep step = FileStep::None;
  int error = 0;  // the errno the step fails with
};

class PosixStateFiles {
 public:
  PosixStateFiles() = default;
  PosixStateFiles(const PosixStateFiles&) = delete;
  PosixStateFiles& operator=(const PosixStateFiles&) = delete;
  ~PosixStateFiles();

  // Whether anything has the name (a dangling symbolic link too).
  bool exists(const char* name) const;
  // createNew: the file must not exist yet (it is created, mode 0644).
  // 0 when the file cannot be opened or created, or another process holds
  // its lock. Only a regular file opens: a directory, a FIFO or a device
  // does not, nor a symbolic link to anything but a regular file the user owns.
  FileHandle open(const char* name, bool createNew);
  // Why the last operation failed ("" after one that succeeded).
  const char* problem() const { return problem_.c_str(); }
  // Whether the last open failed because another process holds the lock.
  bool heldByAnother() const { return heldByAnother_; }
  std::int32_t read(FileHandle file, std::uint8_t* buf, std::int32_t n);
  bool seekToStart(FileHandle file);
  // Puts buf in place of the file's first n bytes, keeping what lies past
  // them, in one step that a crash cannot tear (see above). false, with the
  // file as it was, when a step fails.
  bool write(FileHandle file, const std::uint8_t* buf, std::int32_t n);
  // Copies the open file whole to NAME.discarded beside it (or
  // NAME.discarded-2, -3, … when that is taken); the copy's name, or "" when
  // it could not be made.
  std::string keepCopy(FileHandle file);
  void close(FileHandle file);  // releases the lock

  // The next time step runs it fails with fault.error; a failing WriteCopy
  // writes half of its bytes first, as a full disk does.
  void injectFault(FileFault fault) { fault_ = fault; }

  // The files kept beside a state file named name: the lock, and the new
  // copy a save writes before it takes the file's place.
  static std::string LockFileName(const std::string& name);
  static std::string NewCopyName(const std::string& name);

 private:
  struct OpenFile {
    int fd = -1;
    int lock = -1;
    std::string path;  // the file a save replaces: the name, or the target of its symbolic link
  };
  int takeLock(const std::string& name);
  int openExisting(const char* name, std::string& path);
  bool fails(FileStep step);
  bool fail(const std::string& why);
  OpenFile* find(FileHandle file);

  std::map<FileHandle, OpenFile> files_;
  FileHandle next_ = 1;
  std::string problem_;
  bool heldByAnother_ = false;
  FileFault fault_;
};

}  // namespace qv
