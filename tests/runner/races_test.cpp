// Two copies of the runner started at the same moment in a fresh directory:
// one runs a first run (sound on, intro), the other finds the book held.
// One copy once locked the other's freshly made, empty file and took it for
// a save (a new game with the sound off), and a loser said "File exists".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr int kTries = 60;

struct Copy {
  pid_t pid = -1;
  int input = -1;  // the write end of its standard input: open, it waits for actions
  std::string output;  // the file its output goes to
};

Copy Start(const std::string& directory, const std::string& output) {
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  Copy copy;
  copy.output = output;
  copy.pid = ::fork();
  if (copy.pid == 0) {
    ::dup2(pipe[0], STDIN_FILENO);
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::close(pipe[1]);
    ::execl(QV_RUNNER_PROGRAM, QV_RUNNER_PROGRAM, "--dir", directory.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe[0]);
  copy.input = pipe[1];
  return copy;
}

// The copy that ended first, or -1 when neither did in time.
int FirstToEnd(Copy (&copies)[2], int* status) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    for (int i = 0; i < 2; ++i)
      if (::waitpid(copies[i].pid, status, WNOHANG) == copies[i].pid) return i;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

TEST(SimultaneousStarts, OneCopyRunsAFirstRunAndTheOtherFindsTheBookHeld) {
  ScratchDirectory dir;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE(attempt);
    std::string place = dir.path() + "/" + std::to_string(attempt);
    ASSERT_EQ(::mkdir(place.c_str(), 0755), 0);
    Copy copies[2] = {Start(place, place + ".a"), Start(place, place + ".b")};
    int status = 0;
    int loser = FirstToEnd(copies, &status);
    ASSERT_GE(loser, 0) << "both copies run";
    Copy& winner = copies[1 - loser];
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    std::string lost = ReadFileBytes(copies[loser].output);
    EXPECT_NE(lost.find("failed: held by another copy of the reader"), std::string::npos) << lost;

    ASSERT_EQ(::write(winner.input, "close\n", 6), 6);
    ::close(winner.input);
    ::close(copies[loser].input);
    ASSERT_EQ(::waitpid(winner.pid, &status, 0), winner.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string won = ReadFileBytes(winner.output);
    EXPECT_NE(won.find("file open \"QVN3Grellhaven_Zevi.dat\" create\n"), std::string::npos)
        << "the winner made the file\n" << won;
    std::string saved = ReadFileBytes(place + "/" + kStateFileName);
    ASSERT_EQ(saved.size(), 8232u);
    EXPECT_EQ(saved[2], 1) << "a first run has the sound on";
  }
}

}  // namespace
}  // namespace qv::test
