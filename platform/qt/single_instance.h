// Finding the running copy: the first copy listens on a local socket named
// after the window class and the current directory (the state file's
// directory), in the user's private runtime directory, where no other user
// can make a socket of that name; a second copy that cannot take the state
// file asks it to come to the front. Each end checks that the other belongs
// to the same user.
#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>

namespace qv {

class SingleInstance {
 public:
  // The socket's path: the runtime directory ($XDG_RUNTIME_DIR, or Qt's
  // stand-in for it), which must be the user's own and closed to everyone
  // else. "" when there is no such directory (why says why).
  static QString ServerName(const char* className, QString* why = nullptr);
  // Asks the copy running in this directory to come to the front, trying
  // for a while (the copy that holds the state file may not listen yet);
  // false when none of the user's own answers.
  static bool AskRunningCopy(const char* className, int retryMs = 2000, int timeoutMs = 3000);
  // Whether the process at the other end of a connected local socket is
  // the user's own.
  static bool PeerIsThisUser(int socketDescriptor);

  // Starts listening; onRaise runs when a second copy asks. false, with
  // the reason on standard error, when the socket cannot be made (the
  // reader runs all the same: the state file's lock still keeps a second
  // copy out, but cannot show it this one).
  bool listen(const char* className, std::function<void()> onRaise);

 private:
  QLocalServer server_;
  std::function<void()> onRaise_;
};

}  // namespace qv
