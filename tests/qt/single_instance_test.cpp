// One copy a directory: a second copy defers to the first and ends with 1.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <atomic>

#include "platform/posix/state_file.h"
#include "platform/qt/single_instance.h"
#include "shell/state_file.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// The reader on the cellar walk, in directory.
void StartCopy(QProcess& process, const std::string& directory) {
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  StartReaderProgram(process, directory,
                     {QStringLiteral("--book"), QStringLiteral(QV_FIXTURE_DIR "/cellar_walk.book"), QStringLiteral("--dir"),
                      QString::fromStdString(directory)});
}

TEST(QtSingleInstance, ASecondCopyEndsWithOneAndLeavesTheStateFileAlone) {
  ScratchDirectory dir;
  QProcess first;
  StartCopy(first, dir.path());
  ASSERT_TRUE(first.waitForStarted(10000));
  // Up when it listens for a second copy.
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        QLocalSocket probe;
        probe.connectToServer(SingleInstance::ServerName(kWindowClassName));
        return probe.waitForConnected(100);
      },
      15000))
      << "the first copy never came up";
  std::string before = dir.read(kStateFileName);

  QProcess second;
  StartCopy(second, dir.path());
  ASSERT_TRUE(second.waitForFinished(15000)) << "the second copy did not end (a box waiting for an answer?)";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_EQ(dir.read(kStateFileName), before) << "the second copy touched the state file";
  EXPECT_EQ(first.state(), QProcess::Running);

  // The first ends on SIGTERM as by its close box, and writes its state.
  first.terminate();
  ASSERT_TRUE(first.waitForFinished(15000));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_GT(dir.read(kStateFileName).size(), before.size());
}

TEST(QtSingleInstance, AHeldFileWithNoCopyToAnswerSaysSoAndNoWindowOpens) {
  ScratchDirectory dir;
  auto book = LoadFixture("cellar_walk.book");
  PosixStateFiles other;  // another holder of the lock, not a reader
  ASSERT_NE(other.open(kStateFileName, true), 0);
  QtReaderRun run(book->book());
  EXPECT_FALSE(run.start());
  EXPECT_EQ(run.platform().mainWindow(), nullptr);
  ASSERT_EQ(run.platform().messages().size(), 1u);
  const MessageRecord& box = run.platform().messages()[0];
  EXPECT_EQ(box.text, "I cannot the book?");
  EXPECT_EQ(box.caption, "Error") << "Windows' caption for a box with none of its own";
  EXPECT_FALSE(box.ownedByMainWindow);
}

// A running copy's socket, served from a thread of its own as from another process.
class RunningCopy final : public QThread {
 public:
  std::atomic<int> asked{0};
  std::atomic<bool> listening{false};

 protected:
  void run() override {
    SingleInstance instance;
    listening = instance.listen(kWindowClassName, [this] { ++asked; });
    exec();
  }
};

TEST(QtSingleInstance, TheRunningCopyIsAskedToComeForwardAndNoBoxIsShown) {
  ScratchDirectory dir;
  auto book = LoadFixture("cellar_walk.book");
  PosixStateFiles other;
  ASSERT_NE(other.open(kStateFileName, true), 0);
  RunningCopy running;
  running.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return running.listening.load(); }, 5000));
  {
    QtReaderRun second(book->book());
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(second.platform().messages().empty());
    EXPECT_EQ(second.platform().mainWindow(), nullptr);
  }
  running.quit();
  running.wait();
  EXPECT_EQ(running.asked.load(), 1);
}

}  // namespace
}  // namespace qv::test
