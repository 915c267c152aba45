// One copy a directory: a second copy defers to the first and ends with 1.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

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

// Two copies started within a few milliseconds: the one that takes the
// state file listens a moment after it took it, and the other must wait
// for it rather than show "I cannot the book?" (which waits for a person).
TEST(QtSingleInstance, OfTwoCopiesStartedAtOnceOneRunsAndTheOtherBringsItForward) {
  constexpr int kTries = 4;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE(attempt);
    ScratchDirectory dir;
    QProcess copies[2];
    for (QProcess& copy : copies) StartCopy(copy, dir.path());
    int ended = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (int i = 0; i < 2; ++i)
            if (copies[i].state() == QProcess::NotRunning) ended = i;
          return ended >= 0;
        },
        15000))
        << "neither copy ended: the second waits on a box";
    EXPECT_EQ(copies[ended].exitCode(), 1);
    QProcess& running = copies[1 - ended];
    EXPECT_EQ(running.state(), QProcess::Running);
    running.terminate();
    ASSERT_TRUE(running.waitForFinished(15000));
    EXPECT_EQ(running.exitCode(), 0);
  }
}

// The socket's directory is the user's alone, or no socket is made: another
// user could otherwise take its name first and answer for this reader. (Qt
// itself turns from a runtime directory that is not private to a stand-in
// of its own making.)
TEST(QtSingleInstance, TheSocketLivesOnlyInADirectoryClosedToOthers) {
  ScratchDirectory dir;
  QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  struct Case {
    const char* name;
    mode_t mode;
    bool othersOwn;
  };
  std::vector<Case> cases = {{"private", 0700, false}, {"open to others", 0755, false}};
  if (::geteuid() == 0) cases.push_back({"another user's", 0700, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string runtime = dir.path() + "/" + c.name;
    ASSERT_EQ(::mkdir(runtime.c_str(), c.mode), 0);
    ASSERT_EQ(::chmod(runtime.c_str(), c.mode), 0);
    if (c.othersOwn) {
      ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
    }
    qputenv("XDG_RUNTIME_DIR", runtime.c_str());
    bool trusted = c.mode == 0700 && !c.othersOwn;
    QString why;
    std::string name = SingleInstance::ServerName(kWindowClassName, &why).toStdString();
    EXPECT_EQ(name.rfind(runtime + "/", 0) == 0, trusted) << name;
    if (name.empty()) {
      EXPECT_FALSE(why.isEmpty());
      continue;
    }
    struct stat st {};
    std::string directory = name.substr(0, name.rfind('/'));
    ASSERT_EQ(::lstat(directory.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u) << directory;
    SingleInstance instance;
    EXPECT_TRUE(instance.listen(kWindowClassName, [] {}));
  }
  qputenv("XDG_RUNTIME_DIR", saved);
  if (saved.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
}

// Each end asks the kernel who is at the other: a process of another user
// is no copy of this reader.
TEST(QtSingleInstance, APeerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can be another user here";
  ScratchDirectory dir;
  QLocalServer server;
  std::string name = dir.path() + "/socket";
  ::chmod(dir.path().c_str(), 0755);
  server.setSocketOptions(QLocalServer::WorldAccessOption);
  ASSERT_TRUE(server.listen(QString::fromStdString(name)));
  for (bool otherUser : {false, true}) {
    SCOPED_TRACE(otherUser ? "another user" : "this user");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (otherUser && ::setuid(65534) != 0) ::_exit(3);
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(4);
      char byte = 0;
      ::read(fd, &byte, 1);  // until the server lets go
      ::_exit(0);
    }
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QLocalSocket* peer = server.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(SingleInstance::PeerIsThisUser(static_cast<int>(peer->socketDescriptor())), !otherUser);
    peer->abort();
    delete peer;
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace qv::test
