// The POSIX state file opens only a regular file, and says why it did not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/posix/state_file.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

struct NotAFile {
  const char* name;
  std::function<void()> make;
  const char* problem;
};

// A FIFO opened for reading and writing would let the first read wait for
// ever; a directory or a device is no place for the state either.
TEST(PosixStateFiles, OpensOnlyARegularFile) {
  const NotAFile cases[] = {
      {"directory", [] { ASSERT_EQ(::mkdir(kStateFileName, 0755), 0); }, "Is a directory"},
      {"FIFO", [] { ASSERT_EQ(::mkfifo(kStateFileName, 0644), 0); }, "not a regular file"},
      {"device", [] { ASSERT_EQ(::symlink("/dev/null", kStateFileName), 0); }, "not a regular file"},
  };
  for (const NotAFile& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    c.make();
    PosixStateFiles files;
    EXPECT_TRUE(files.exists(kStateFileName));
    EXPECT_EQ(files.open(kStateFileName, false), 0);
    EXPECT_STREQ(files.problem(), c.problem);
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
  // The file that did open reads and writes as ever (its descriptor blocks again).
  const std::uint8_t bytes[] = {1, 2, 3};
  EXPECT_TRUE(files.write(first, bytes, 3));
  ASSERT_TRUE(files.seekToStart(first));
  std::uint8_t back[3] = {};
  EXPECT_EQ(files.read(first, back, 3), 3);
  EXPECT_EQ(back[2], 3);
}

}  // namespace
}  // namespace qv::test
