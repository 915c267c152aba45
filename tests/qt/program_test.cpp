// The gamebook-reader program's command line and its exit codes.
#include <gtest/gtest.h>

#include <QProcess>

#include <cstdlib>

#include "tests/qt/qt_reader_run.h"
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

}  // namespace
}  // namespace qv::test
