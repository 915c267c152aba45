// The reader-runner program itself: its exit codes and its state file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/posix/state_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_command.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// Runs the program in dir with the actions on its standard input.
CommandOutcome RunProgram(const ScratchDirectory& dir, const std::string& options, const std::string& actions) {
  std::string input = dir.path() + "/actions.txt";
  dir.write("actions.txt", actions);
  std::string command = std::string(QV_RUNNER_PROGRAM) + " --dir " + dir.path() + " " + options + " < " + input +
                        " 2>&1";
  return RunCommand(command);
}

std::string Book() { return std::string("--book ") + QV_FIXTURE_DIR + "/cellar_walk.book"; }

TEST(Program, PlaysAndSavesItsPlaceInTheWorkingDirectory) {
  ScratchDirectory dir;
  CommandOutcome first = RunProgram(dir, Book(), "timer\ntimer\npress Next\nclick A knight\nclose\n");
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(dir.read(kStateFileName).size(), 124u);
  CommandOutcome second = RunProgram(dir, Book(), "close\n");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_NE(second.output.find("reader: paragraph 10, main story"), std::string::npos) << second.output;
}

TEST(Program, TheSeedDecidesTheDice) {
  // "Jump the gap" succeeds on a roll of 1 to 10 of 20, leading to 15, else to 16.
  const char* actions = "timer\ntimer\npress Next\nclick A knight\nclick Walk on\nclick Jump the gap\n";
  struct Case {
    const char* seed;
    const char* lands;
  };
  for (Case c : {Case{"0", "reader: paragraph 16,"}, Case{"6000", "reader: paragraph 15,"}}) {
    SCOPED_TRACE(c.seed);
    ScratchDirectory dir;
    CommandOutcome run = RunProgram(dir, Book() + " --seed " + c.seed, actions);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.lands, run.output.rfind("> click Jump the gap")), std::string::npos) << run.output;
  }
}

TEST(Program, ASecondCopyEndsWithExitCodeOneAndWritesNothing) {
  ScratchDirectory dir;
  dir.write(kStateFileName, "held");
  PosixStateFiles files;
  ASSERT_NE(files.open(kStateFileName, false), 0);  // the first copy's lock
  CommandOutcome second = RunProgram(dir, Book(), "close\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.output.find("message ok \"I cannot the book?\""), std::string::npos) << second.output;
  EXPECT_EQ(dir.read(kStateFileName), "held");
}

// A state file that cannot hold the state ends the start as a held one
// does, and the record says why; a FIFO once made the first read wait for ever.
TEST(Program, AStateFileThatIsNoFileEndsWithExitCodeOne) {
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "directory");
    ScratchDirectory dir;
    std::string path = dir.path() + "/" + kStateFileName;
    ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
    CommandOutcome run = RunProgram(dir, Book(), "close\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(std::string("existing failed: ") + (fifo ? "not a regular file" : "Is a directory")),
              std::string::npos)
        << run.output;
  }
}

// A full disk on the save: 8,192 of 8,232 bytes once landed and the record
// said "file write 8232 bytes", exit 0. On a small tmpfs of its own (in a
// user and mount namespace, where the machine allows one) the save fails,
// says so, and leaves the file as it was.
TEST(Program, AFullDiskFailsTheSaveSaysSoAndKeepsTheFile) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir((dir.path() + "/prepare").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir.path() + "/full").c_str(), 0755), 0);
  std::string prepare = std::string(QV_RUNNER_PROGRAM) + " --dir " + dir.path() + "/prepare " + Book() +
                        " < /dev/null > /dev/null 2>&1";
  ASSERT_EQ(RunCommand(prepare).exitCode, 0);
  const std::string old = ReadFileBytes(dir.path() + "/prepare/" + kStateFileName);
  ASSERT_EQ(old.size(), 124u);
  dir.write("actions.txt", "timer\ntimer\npress Next\nclick A knight\nclick Take the lamp\n");

  // $0 the mount point, $1 the directory beside it.
  const std::string script =
      "mount -t tmpfs -o size=64k tmpfs \"$0\" || exit 77; cd \"$0\" && cp \"$1/prepare/" + std::string(kStateFileName) +
      "\" . && (dd if=/dev/zero of=filler bs=1k 2>/dev/null; true) && " + QV_RUNNER_PROGRAM + " --dir \"$0\" " +
      Book() + " < \"$1/actions.txt\"; echo \"runner exit $?\"; cp " + kStateFileName + " \"$1/after.dat\"";
  CommandOutcome full =
      RunCommand("unshare -rm sh -c '" + script + "' " + dir.path() + "/full " + dir.path() + " 2>&1");
  if (full.exitCode == 77 || full.output.find("unshare:") != std::string::npos)
    GTEST_SKIP() << "no tmpfs of its own on this machine (unshare -rm and mount refused): " << full.output;
  EXPECT_NE(full.output.find("  file write 124 bytes failed: No space left on device\n"), std::string::npos)
      << full.output;
  EXPECT_NE(full.output.find("  message ok \"I cannot keep your place in the book: No space left on device\""),
            std::string::npos)
      << full.output;
  EXPECT_NE(full.output.find("exit code 1\nrunner exit 1\n"), std::string::npos) << full.output;
  EXPECT_EQ(ReadFileBytes(dir.path() + "/after.dat"), old) << "the place from before is kept";
}

// A preview in a player's directory once wrote over the player's save of
// the carried book: the same file name, whatever book is loaded.
TEST(Program, APreviewKeepsItsStateInADirectoryOfItsOwn) {
  ScratchDirectory dir;
  dir.write(kStateFileName, "the player's save");
  std::string home = dir.path() + "/state";
  std::string command = "cd " + dir.path() + " && XDG_STATE_HOME=" + home + " " + QV_RUNNER_PROGRAM + " " + Book() +
                        " < /dev/null 2>&1";
  for (int run = 0; run < 2; ++run) {
    CommandOutcome preview = RunCommand(command);
    EXPECT_EQ(preview.exitCode, 0) << preview.output;
    EXPECT_NE(preview.output.find("reader-runner: the preview keeps its state file in " + home +
                                  "/gamebook-reader/previews/cellar_walk-"),
              std::string::npos)
        << preview.output;
    EXPECT_NE(preview.output.find(run == 0 ? "file open \"QVN3Grellhaven_Zevi.dat\" create"
                                           : "file open \"QVN3Grellhaven_Zevi.dat\" existing"),
              std::string::npos)
        << "the same directory again for the same source\n" << preview.output;
  }
  EXPECT_EQ(dir.read(kStateFileName), "the player's save");
  EXPECT_FALSE(dir.exists(std::string(".") + kStateFileName + ".lock")) << "the player's directory is not locked";
}

// Input that never ends a line (here /dev/zero) once grew to gigabytes.
TEST(Program, AnActionsFileWithoutLineEndsIsRefused) {
  ScratchDirectory dir;
  CommandOutcome run = RunCommand(std::string("timeout 20 ") + QV_RUNNER_PROGRAM + " --dir " + dir.path() + " " +
                                  Book() + " /dev/zero 2>&1");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("error: line 1 is longer than 4096 characters: the actions stop here"), std::string::npos)
      << run.output;
  EXPECT_EQ(dir.read(kStateFileName).size(), 124u) << "the reader closed as at the end of the input";
}

// A FIFO named as a picture once made the preview wait for a writer for ever.
TEST(Program, APreviewRefusesAMediaFileThatIsNoFile) {
  ScratchDirectory dir;
  std::string source = ReadFileBytes(std::string(QV_FIXTURE_DIR) + "/cellar_walk.book");
  std::string fifo = dir.path() + "/pipe.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::size_t line = source.find("\n@picture 0 1100");
  ASSERT_NE(line, std::string::npos);
  std::size_t file = source.find("images/", line);
  std::size_t end = source.find('\n', file);
  source.replace(file, end - file, fifo);
  dir.write("fifo.book", source);
  CommandOutcome run = RunCommand("timeout 20 " + std::string(QV_RUNNER_PROGRAM) + " --dir " + dir.path() +
                                  " --book " + dir.path() + "/fifo.book < /dev/null 2>&1");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("fifo.book:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(": error: picture file " + fifo + " is not a regular file"), std::string::npos)
      << run.output;
}

TEST(Program, ReportsABookThatDoesNotCompileAndBadOptions) {
  ScratchDirectory dir;
  dir.write("broken.book", "@title Only a title\n");
  CommandOutcome broken = RunProgram(dir, "--book " + dir.path() + "/broken.book", "close\n");
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.output.find("broken.book:"), std::string::npos) << broken.output;
  EXPECT_FALSE(dir.exists(kStateFileName)) << "the reader did not start";

  // A directory as the actions file is no file of actions, not an empty one.
  CommandOutcome directory = RunProgram(dir, Book() + " " + dir.path(), "");
  EXPECT_EQ(directory.exitCode, 2);
  EXPECT_NE(directory.output.find("cannot read " + dir.path() + ": it is a directory"), std::string::npos)
      << directory.output;
  EXPECT_FALSE(dir.exists(kStateFileName));

  for (const char* options :
       {"--seed x", "--screen 800", "--view pretty", "--frobnicate", "--terminal maybe", "--pictures none",
        "--terminal on"}) {  // on: its standard input is a file, no terminal
    SCOPED_TRACE(options);
    CommandOutcome bad = RunProgram(dir, Book() + " " + options, "close\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("usage: reader-runner"), std::string::npos);
  }
}

}  // namespace
}  // namespace qv::test
