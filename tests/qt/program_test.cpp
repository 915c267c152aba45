// The gamebook-reader program's command line and its exit codes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <cstring>

#include "platform/qt/single_instance.h"
#include "shell/state_file.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output and error
};

ProgramRun RunProgram(const QStringList& arguments, const std::string& directory) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  StartReaderProgram(process, directory, arguments);
  ProgramRun run;
  if (!process.waitForFinished(15000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the program did not end";
    return run;
  }
  run.exitCode = process.exitCode();
  run.output = process.readAll().toStdString();
  return run;
}

TEST(QtProgram, AWrongCommandLineOrABrokenBookEndsWithTwoAndSaysWhy) {
  ScratchDirectory dir;
  dir.write("broken.book", "@title Broken\n@paragraph 2\n<M \"Nowhere\" 9999> <G>\n");
  struct Case {
    QStringList arguments;
    const char* says;
  } cases[] = {
      {{QStringLiteral("--frobnicate")}, "unknown argument --frobnicate"},
      {{QStringLiteral("--book")}, "--book needs a book source"},
      {{QStringLiteral("--book"), QStringLiteral("broken.book")}, "broken.book:"},
      {{QStringLiteral("--book"), QStringLiteral("missing.book")}, "missing.book"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    ProgramRun run = RunProgram(c.arguments, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(dir.exists(kStateFileName)) << "no state file for a run that never started";
  }
}

TEST(QtProgram, AStateFileThatCannotBeMadeEndsWithOne) {
  ScratchDirectory dir;
  // The state file's name is taken by a directory: it can be neither opened
  // nor created, and no copy is running to defer to.
  ASSERT_EQ(std::system(("mkdir '" + dir.path() + "/" + kStateFileName + "'").c_str()), 0);
  QProcess process;
  StartReaderProgram(process, dir.path(),
                     {QStringLiteral("--book"), QStringLiteral(QV_FIXTURE_DIR "/cellar_walk.book"), QStringLiteral("--dir"),
                      QString::fromStdString(dir.path())});
  ASSERT_TRUE(process.waitForStarted(10000));
  // The box waits for a person: the program must still be there, then ends
  // on SIGTERM with the code of a run that could not start.
  EXPECT_FALSE(process.waitForFinished(500)) << "it ended without asking";
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitCode(), 1);
}

// A preview in a player's directory keeps its place in its own, and never
// touches the player's save of the carried book.
TEST(QtProgram, APreviewKeepsItsStateInADirectoryOfItsOwn) {
  ScratchDirectory dir;
  dir.write(kStateFileName, "the player's save");
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  StartReaderProgram(process, dir.path(), {QStringLiteral("--book"), QStringLiteral(QV_FIXTURE_DIR "/cellar_walk.book")});
  std::string previews = dir.path() + "/state/gamebook-reader/previews";
  std::string own;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(previews, error))
          if (std::filesystem::exists(entry.path() / kStateFileName)) own = entry.path().string();
        return !own.empty();
      },
      15000))
      << "no state file in " << previews;
  EXPECT_EQ(std::filesystem::path(own).filename().string().rfind("cellar_walk-", 0), 0u) << own;
  // Up when it listens for a second copy started in its directory.
  QDir::setCurrent(QString::fromStdString(own));
  QString socket = SingleInstance::ServerName(kWindowClassName);
  QDir::setCurrent(QString::fromStdString(dir.path()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QLocalSocket probe;
        probe.connectToServer(socket);
        return probe.waitForConnected(100);
      },
      15000));
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_NE(process.readAll().toStdString().find("the preview keeps its state file in " + own), std::string::npos);
  EXPECT_EQ(ReadFileBytes(own + "/" + kStateFileName).size(), 124u);
  EXPECT_EQ(dir.read(kStateFileName), "the player's save");
}

bool Listening() {
  QLocalSocket probe;
  probe.connectToServer(SingleInstance::ServerName(kWindowClassName));
  return probe.waitForConnected(100);
}

// A logout, kill or Ctrl+C in the terminal ends the reader as its close
// box does: the place is kept.
TEST(QtProgram, ATerminationSignalWhileAPageIsShownKeepsThePlace) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDirectory dir;
    QProcess process;
    StartReaderProgram(process, dir.path(),
                       {QStringLiteral("--book"), QStringLiteral(QV_FIXTURE_DIR "/cellar_walk.book"),
                        QStringLiteral("--dir"), QString::fromStdString(dir.path())});
    ASSERT_TRUE(QTest::qWaitFor(Listening, 15000)) << "the reader never came up";
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(dir.read(kStateFileName).size(), 124u);
  }
}

// Before the window is shown there is nothing to keep, and nothing that
// waits for the player: a signal ends the reader at once. (It once blocked
// the signals from the top of main, so that a preview stuck in its book's
// source could not be ended.)
TEST(QtProgram, ATerminationSignalBeforeThePageEndsTheReaderAtOnce) {
  ScratchDirectory dir;
  std::string source = dir.path() + "/never-written.book";
  ASSERT_EQ(::mkfifo(source.c_str(), 0644), 0);  // the compile waits for a writer
  QProcess process;
  StartReaderProgram(process, dir.path(), {QStringLiteral("--book"), QString::fromStdString(source)});
  ASSERT_TRUE(process.waitForStarted(10000));
  EXPECT_FALSE(process.waitForFinished(300));
  ::kill(static_cast<pid_t>(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(5000)) << "Ctrl+C did not end it";
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal itself";
  EXPECT_FALSE(dir.exists(kStateFileName));
}

}  // namespace
}  // namespace qv::test
