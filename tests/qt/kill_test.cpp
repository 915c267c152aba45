// kill -9 at any moment of the desktop reader's save leaves the state file
// holding the old image or the new one, never a mix. The reader on the
// carried book is ended by SIGTERM (it then saves, as at a logout) and
// killed at a moment drawn from the time its save takes.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/single_instance.h"
#include "shell/state_file.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/kill_tally.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr int kKills = 40;
constexpr std::size_t kCarriedStateSize = 8232;

bool Listening() {
  QLocalSocket probe;
  probe.connectToServer(SingleInstance::ServerName(kWindowClassName));
  return probe.waitForConnected(100);
}

// Starts the reader on the carried book in dir over the old image, and
// ends it with SIGTERM once it is up; false when it never came up or never saved.
bool StartAndTerminate(const ScratchDirectory& dir, const std::string& old, QProcess& reader) {
  dir.write(kStateFileName, old);
  std::remove((std::string(kStateFileName) + ".discarded").c_str());
  reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  StartReaderProgram(reader, dir.path(), {});
  if (!QTest::qWaitFor(Listening, 15000)) return false;
  SaveWatch watch(dir.path());
  reader.terminate();
  return watch.waitForTheSave(10000);
}

TEST(QtKillDuringTheSave, LeavesTheOldImageOrTheNewNeverAMix) {
  ScratchDirectory dir;
  const std::string old = ImageTheSaveWritesOver(kCarriedStateSize);

  std::vector<qint64> saves;
  std::string fresh;
  for (int i = 0; i < 3; ++i) {
    QProcess reader;
    ASSERT_TRUE(StartAndTerminate(dir, old, reader));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(reader.waitForFinished(10000));
    saves.push_back(clock.nsecsElapsed() / 1000);
    ASSERT_EQ(reader.exitCode(), 0);
    std::string saved = dir.read(kStateFileName);
    ASSERT_EQ(saved.size(), kCarriedStateSize);
    ASSERT_TRUE(fresh.empty() || saved == fresh) << "the runs do not save the same image";
    fresh = saved;
  }
  std::sort(saves.begin(), saves.end());
  int save = static_cast<int>(saves[saves.size() / 2]);

  KillTally tally(old, fresh, save);
  for (int i = 0; i < kKills; ++i) {
    QProcess reader;
    bool saving = StartAndTerminate(dir, old, reader);
    Pause(tally.jitter());
    ::kill(static_cast<pid_t>(reader.processId()), SIGKILL);
    reader.waitForFinished(10000);
    ASSERT_TRUE(saving) << "the reader did not come up or did not save";
    tally.count(dir.read(kStateFileName));
  }
  // The desktop reader's save of 8 kB can be over before the watcher wakes,
  // above all under the sanitizers; the runner's kill test is the one that
  // must land inside it.
  tally.check(KillTally::Miss::IsNoted);
}

}  // namespace
}  // namespace qv::test
