#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace qv {

namespace {
constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaiseAnswer[] = "ok\n";
constexpr int kRequestSize = sizeof kRaiseRequest - 1;
constexpr int kHashCharacters = 16;
}  // namespace

QString SingleInstance::ServerName(const char* className) {
  QByteArray directory = QDir::currentPath().toUtf8();
  QByteArray hash = QCryptographicHash::hash(directory, QCryptographicHash::Sha256).toHex().left(kHashCharacters);
  return QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(className)).arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::AskRunningCopy(const char* className, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(ServerName(className));
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kRaiseRequest, kRequestSize);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  while (!answer.contains('\n')) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    answer += socket.readAll();
    if (answer.size() > 16) return false;
  }
  return answer == kRaiseAnswer;
}

bool SingleInstance::listen(const char* className, std::function<void()> onRaise) {
  onRaise_ = std::move(onRaise);
  QString name = ServerName(className);
  // Only this user's processes may connect.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(name)) {
    // The caller holds the state file's lock, so a socket left under this
    // name belongs to a copy that ended without removing it.
    QLocalServer::removeServer(name);
    if (!server_.listen(name)) return false;
  }
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        // A request is one short line; anything else is dropped.
        if (socket->bytesAvailable() < kRequestSize) return;
        QByteArray request = socket->read(kRequestSize);
        if (request == kRaiseRequest) {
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
