// kill -9 at any moment of the save at exit leaves the state file holding
// the old image or the new one, never a mix. The runner on the carried book
// (8,232 bytes) is killed many times, each at a moment drawn from the time
// its save takes, counted from the moment the save begins.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/kill_tally.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr int kKills = 200;
constexpr std::size_t kCarriedStateSize = 8232;

// Starts the runner in the current directory on the actions file; its pid.
pid_t StartRunner() {
  pid_t child = ::fork();
  if (child == 0) {
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    ::execl(QV_RUNNER_PROGRAM, QV_RUNNER_PROGRAM, "actions.txt", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return status;
}

void Reset(const ScratchDirectory& dir, const std::string& old) {
  dir.write(kStateFileName, old);
  ::unlink((std::string(kStateFileName) + ".discarded").c_str());
}

TEST(KillDuringTheSave, LeavesTheOldImageOrTheNewNeverAMix) {
  ScratchDirectory dir;
  dir.write("actions.txt", "timer\ntimer\npress Next\nmenu Information\n");
  const std::string old = ImageTheSaveWritesOver(kCarriedStateSize);

  // The new image, and how long the save takes from its first sign to the
  // program's end.
  std::vector<long> saves;
  std::string fresh;
  for (int i = 0; i < 5; ++i) {
    Reset(dir, old);
    SaveWatch watch(dir.path());
    pid_t child = StartRunner();
    ASSERT_TRUE(watch.waitForTheSave(10000));
    auto begin = std::chrono::steady_clock::now();
    int status = Wait(child);
    saves.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string saved = dir.read(kStateFileName);
    ASSERT_EQ(saved.size(), kCarriedStateSize);
    ASSERT_TRUE(fresh.empty() || saved == fresh) << "the runs do not save the same image";
    fresh = saved;
  }
  ASSERT_NE(fresh, old);
  std::sort(saves.begin(), saves.end());
  int save = static_cast<int>(saves[saves.size() / 2]);

  KillTally tally(old, fresh, save);
  for (int i = 0; i < kKills; ++i) {
    Reset(dir, old);
    SaveWatch watch(dir.path());
    pid_t child = StartRunner();
    bool began = watch.waitForTheSave(10000);
    Pause(tally.jitter());
    ::kill(child, SIGKILL);
    Wait(child);
    ASSERT_TRUE(began) << "no save began";
    tally.count(dir.read(kStateFileName));
  }
  tally.check();
}

}  // namespace
}  // namespace qv::test
