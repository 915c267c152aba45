// The POSIX state file: it opens only a regular file (and says why not),
// its lock keeps a second copy out whatever happens to the file, and a save
// replaces the file whole or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/state_file.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

const std::string kLockName = std::string(".") + kStateFileName + ".lock";
const std::string kNewCopyName = std::string(".") + kStateFileName + ".new";

ino_t InodeOf(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool Write(PosixStateFiles& files, FileHandle file, const std::string& bytes) {
  return files.seekToStart(file) &&
         files.write(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size()));
}

struct NotAFile {
  const char* name;
  std::function<void()> make;
  const char* problem;
};

// A FIFO opened for reading and writing would let the first read wait for
// ever; a directory or a device is no place for the state either; a link
// that another user left would have the save overwrite whatever it names.
TEST(PosixStateFiles, OpensOnlyARegularFileOrALinkToOneOfTheUsersOwn) {
  std::vector<NotAFile> cases = {
      {"directory", [] { ASSERT_EQ(::mkdir(kStateFileName, 0755), 0); }, "Is a directory"},
      {"FIFO", [] { ASSERT_EQ(::mkfifo(kStateFileName, 0644), 0); }, "not a regular file"},
      {"link to a device", [] { ASSERT_EQ(::symlink("/dev/null", kStateFileName), 0); },
       "a symbolic link to something that is not a regular file"},
      {"link to nothing", [] { ASSERT_EQ(::symlink("gone.dat", kStateFileName), 0); },
       "a symbolic link to nothing that opens: No such file or directory"},
  };
  if (::geteuid() == 0) {
    cases.push_back({"link to another user's file",
                     [] {
                       ASSERT_EQ(::close(::open("theirs.dat", O_CREAT | O_WRONLY, 0666)), 0);
                       ASSERT_EQ(::chown("theirs.dat", 65534, 65534), 0);
                       ASSERT_EQ(::symlink("theirs.dat", kStateFileName), 0);
                     },
                     "a symbolic link to a file of another user"});
  }
  for (const NotAFile& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    c.make();
    PosixStateFiles files;
    EXPECT_TRUE(files.exists(kStateFileName));
    EXPECT_EQ(files.open(kStateFileName, false), 0);
    EXPECT_STREQ(files.problem(), c.problem);
    // Refused, the lock is let go: a reader that can open the file may start.
    ::unlink(kStateFileName);
    ::rmdir(kStateFileName);
    EXPECT_NE(files.open(kStateFileName, true), 0) << files.problem();
  }
}

TEST(PosixStateFiles, SaysWhyItCouldNotOpenAndForgetsItAfterAnOpen) {
  ScratchDirectory dir;
  PosixStateFiles files;
  EXPECT_EQ(files.open(kStateFileName, false), 0);  // not there, and not to be created
  EXPECT_STREQ(files.problem(), "No such file or directory");
  FileHandle first = files.open(kStateFileName, true);
  ASSERT_NE(first, 0);
  EXPECT_STREQ(files.problem(), "");
  PosixStateFiles second;
  EXPECT_EQ(second.open(kStateFileName, false), 0);
  EXPECT_STREQ(second.problem(), "held by another copy of the reader");
  // The file that did open is saved as ever.
  EXPECT_TRUE(Write(files, first, "abc"));
  EXPECT_EQ(dir.read(kStateFileName), "abc");
}

// The lock is not the state file's own: a save replaces that file, and a
// player may remove or rename it while the reader runs.
TEST(PosixStateFiles, TheLockHoldsWhateverBecomesOfTheStateFile) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool createNew;  // how the second copy finds the directory
  };
  const Case cases[] = {
      {"removed", [] { ASSERT_EQ(::unlink(kStateFileName), 0); }, true},
      {"renamed", [] { ASSERT_EQ(::rename(kStateFileName, "old.dat"), 0); }, true},
      {"replaced", [] { ASSERT_EQ(::rename("other.dat", kStateFileName), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.write(kStateFileName, "saved");
    dir.write("other.dat", "other");
    PosixStateFiles first;
    FileHandle held = first.open(kStateFileName, false);
    ASSERT_NE(held, 0);
    c.change();
    PosixStateFiles second;
    EXPECT_EQ(second.open(kStateFileName, c.createNew), 0);
    EXPECT_STREQ(second.problem(), "held by another copy of the reader");
    // The save lands under the name, not in a file that has gone from it.
    EXPECT_TRUE(Write(first, held, "SAVED"));
    EXPECT_EQ(dir.read(kStateFileName), "SAVED");
    first.close(held);
    EXPECT_NE(second.open(kStateFileName, false), 0) << "closed, the lock is free again";
  }
}

// Another program's link in the lock's place is not followed.
TEST(PosixStateFiles, ALinkInTheLocksPlaceIsRefused) {
  ScratchDirectory dir;
  dir.write("victim.txt", "keep me");
  ASSERT_EQ(::symlink("victim.txt", kLockName.c_str()), 0);
  PosixStateFiles files;
  EXPECT_EQ(files.open(kStateFileName, true), 0);
  EXPECT_EQ(std::string(files.problem()), "the lock file " + kLockName + ": Too many levels of symbolic links");
  EXPECT_FALSE(dir.exists(kStateFileName));
  EXPECT_EQ(dir.read("victim.txt"), "keep me");
}

TEST(PosixStateFiles, ASaveReplacesTheFileWholeAndKeepsWhatLiesPastTheImage) {
  ScratchDirectory dir;
  dir.write(kStateFileName, "old image|tail kept");
  ASSERT_EQ(::chmod(kStateFileName, 0640), 0);
  ino_t before = InodeOf(kStateFileName);
  PosixStateFiles files;
  FileHandle file = files.open(kStateFileName, false);
  ASSERT_NE(file, 0);
  ASSERT_TRUE(Write(files, file, "NEW IMAGE"));
  EXPECT_STREQ(files.problem(), "");
  EXPECT_EQ(dir.read(kStateFileName), "NEW IMAGE|tail kept");
  EXPECT_NE(InodeOf(kStateFileName), before) << "a new file took the old one's place";
  struct stat st {};
  ASSERT_EQ(::stat(kStateFileName, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the mode is the old file's";
  EXPECT_FALSE(dir.exists(kNewCopyName));
  files.close(file);
}

// The link stays a link: the file it names is the one replaced.
TEST(PosixStateFiles, ALinkToTheUsersOwnFileIsFollowedAndKept) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir("saves", 0755), 0);
  dir.write("saves/book.dat", "old");
  ASSERT_EQ(::symlink("saves/book.dat", kStateFileName), 0);
  PosixStateFiles files;
  FileHandle file = files.open(kStateFileName, false);
  ASSERT_NE(file, 0) << files.problem();
  ASSERT_TRUE(Write(files, file, "new"));
  files.close(file);
  struct stat st {};
  ASSERT_EQ(::lstat(kStateFileName, &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.read("saves/book.dat"), "new");
  EXPECT_FALSE(dir.exists("saves/.book.dat.new"));
}

// Whatever step of a save fails, the file is as it was, the new copy is
// gone, and the reason is the step's.
TEST(PosixStateFiles, AFailedSaveLeavesTheFileAsItWas) {
  struct Case {
    FileStep step;
    int error;
  };
  const Case cases[] = {
      {FileStep::CreateCopy, EACCES}, {FileStep::WriteCopy, ENOSPC}, {FileStep::SyncCopy, EIO},
      {FileStep::Rename, EXDEV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    ScratchDirectory dir;
    dir.write(kStateFileName, "old image and its tail");
    PosixStateFiles files;
    FileHandle file = files.open(kStateFileName, false);
    ASSERT_NE(file, 0);
    files.injectFault({c.step, c.error});
    EXPECT_FALSE(Write(files, file, "NEW IMAGE"));
    EXPECT_STREQ(files.problem(), std::strerror(c.error));
    EXPECT_EQ(dir.read(kStateFileName), "old image and its tail");
    EXPECT_FALSE(dir.exists(kNewCopyName));
    files.close(file);
  }
}

// The rename is done but may not last a power loss: that is said, not hidden.
TEST(PosixStateFiles, ADirectoryThatCannotBeSyncedIsReported) {
  ScratchDirectory dir;
  dir.write(kStateFileName, "old");
  PosixStateFiles files;
  FileHandle file = files.open(kStateFileName, false);
  ASSERT_NE(file, 0);
  files.injectFault({FileStep::SyncDirectory, EIO});
  EXPECT_FALSE(Write(files, file, "new"));
  EXPECT_STREQ(files.problem(), "the new file may not have reached the disk: Input/output error");
  EXPECT_EQ(dir.read(kStateFileName), "new");
}

// A copy left by a reader killed while it saved, or a link put there, is
// replaced, never written through.
TEST(PosixStateFiles, ALeftoverNewCopyIsReplaced) {
  ScratchDirectory dir;
  dir.write(kStateFileName, "old");
  dir.write("victim.txt", "keep me");
  ASSERT_EQ(::symlink("victim.txt", kNewCopyName.c_str()), 0);
  PosixStateFiles files;
  FileHandle file = files.open(kStateFileName, false);
  ASSERT_NE(file, 0);
  EXPECT_TRUE(Write(files, file, "new"));
  EXPECT_EQ(dir.read(kStateFileName), "new");
  EXPECT_EQ(dir.read("victim.txt"), "keep me");
}

TEST(PosixStateFiles, ADiscardedFileIsCopiedUnderANameOfItsOwn) {
  ScratchDirectory dir;
  const std::string first = std::string(kStateFileName) + ".discarded";
  const std::string second = first + "-2";
  dir.write(first, "kept before");
  dir.write(kStateFileName, "not a state image");
  PosixStateFiles files;
  FileHandle file = files.open(kStateFileName, false);
  ASSERT_NE(file, 0);
  EXPECT_EQ(files.keepCopy(file), second) << "an earlier copy is never overwritten";
  EXPECT_EQ(dir.read(second), "not a state image");
  EXPECT_EQ(dir.read(first), "kept before");
}

}  // namespace
}  // namespace qv::test
