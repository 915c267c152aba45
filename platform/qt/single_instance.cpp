/*
 * Lets a second copy of the program ask the first to come forward, over a local socket whose path
 * both compute from the class name and current directory. The first copy calls listen(); the
 * second calls AskRunningCopy(), which sends one request line and succeeds only on the exact
 * answer. Both ends check the peer's user before they exchange a byte. listen() counts on its
 * caller holding the state file's lock, because it removes a socket already present under the
 * name.
 */
#include "platform/qt/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace qv {

namespace {
constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaiseAnswer[] = "ok\n";
// Six bytes: the terminating NUL is not sent.
constexpr int kRequestSize = sizeof kRaiseRequest - 1;
constexpr int kHashCharacters = 16;
constexpr int kRetryPauseMs = 50;

// The runtime directory, when it is a directory of this user's that no one
// else may enter.
QString PrivateDirectory(QString* why) {
  QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QString problem;
  struct stat st {};
  if (directory.isEmpty()) {
    problem = QStringLiteral("there is no runtime directory");
  } else if (::lstat(QFile::encodeName(directory).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    problem = directory + QStringLiteral(" is not a directory");
  } else if (st.st_uid != ::geteuid()) {
    problem = directory + QStringLiteral(" belongs to another user");
  } else if ((st.st_mode & 077) != 0) {
    // The mask covers the group's and others' bits: 0700 gives 0 and passes, while 0750 leaves 050
    // and is refused.
    problem = directory + QStringLiteral(" is open to other users");
  } else {
    return directory;
  }
  if (why != nullptr) *why = problem;
  return {};
}
}  // namespace

QString SingleInstance::ServerName(const char* className, QString* why) {
  QString directory = PrivateDirectory(why);
  if (directory.isEmpty()) return {};
  QByteArray current = QDir::currentPath().toUtf8();
  // Hashing gives a name of fixed length without slashes, however deep the directory is; a local
  // socket's path has a short length limit. Both copies must see the same path text to arrive at
  // the same name.
  QByteArray hash = QCryptographicHash::hash(current, QCryptographicHash::Sha256).toHex().left(kHashCharacters);
  return QStringLiteral("%1/%2-%3").arg(directory, QString::fromLatin1(className), QString::fromLatin1(hash));
}

bool SingleInstance::PeerIsThisUser(int socketDescriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The kernel supplies these credentials, not the peer, so they do not depend on anything the
  // other process sends.
  return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::geteuid();
}

bool SingleInstance::AskRunningCopy(const char* className, int retryMs, int timeoutMs) {
  QString name = ServerName(className);
  if (name.isEmpty()) return false;
  QLocalSocket socket;
  // Two copies started together: the one holding the state file's lock
  // listens a few milliseconds after it took it.
  QDeadlineTimer retry(retryMs);
  for (;;) {
    socket.connectToServer(name);
    if (socket.waitForConnected(timeoutMs)) break;
    // Tested after an attempt, so even a retryMs of 0 tries once. The deadline does not cut short
    // an attempt under way, which may wait up to timeoutMs.
    if (retry.hasExpired()) return false;
    QThread::msleep(kRetryPauseMs);
  }
  if (!PeerIsThisUser(static_cast<int>(socket.socketDescriptor()))) return false;
  socket.write(kRaiseRequest, kRequestSize);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  // The answer may arrive in pieces, so reading goes on until a newline; the size check below ends
  // it if a peer keeps sending without one.
  while (!answer.contains('\n')) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    answer += socket.readAll();
    if (answer.size() > 16) return false;
  }
  return answer == kRaiseAnswer;
}

bool SingleInstance::listen(const char* className, std::function<void()> onRaise) {
  onRaise_ = std::move(onRaise);
  QString why;
  QString name = ServerName(className, &why);
  if (name.isEmpty()) {
    std::fprintf(stderr, "gamebook-reader: a second copy cannot bring this one forward: %s\n", why.toLocal8Bit().constData());
    return false;
  }
  // Only this user's processes may connect.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(name)) {
    // The caller holds the state file's lock, so a socket left under this
    // name belongs to a copy that ended without removing it.
    QLocalServer::removeServer(name);
    if (!server_.listen(name)) {
      std::fprintf(stderr, "gamebook-reader: a second copy cannot bring this one forward: %s\n",
                   server_.errorString().toLocal8Bit().constData());
      return false;
    }
  }
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
    // Several connections may be pending when the signal arrives, so all of them are taken.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        // A request is one short line; anything else is dropped.
        if (socket->bytesAvailable() < kRequestSize) return;
        QByteArray request = socket->read(kRequestSize);
        if (request == kRaiseRequest) {
          // Answered before onRaise_ runs, so that the asking copy need not wait for whatever the
          // callback does.
          socket->write(kRaiseAnswer, sizeof kRaiseAnswer - 1);
          socket->flush();
          if (onRaise_) onRaise_();
        }
        socket->disconnectFromServer();
      });
    }
  });
  return true;
}

}  // namespace qv
