// Finding the running copy: the first copy listens on a local socket named
// after the window class, the user and the current directory (the state
// file's directory); a second copy that cannot take the state file asks it
// to come to the front.
#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>

namespace qv {

class SingleInstance {
 public:
  static QString ServerName(const char* className);
  // Asks the copy running in this directory to come to the front; false
  // when none answers within the time.
  static bool AskRunningCopy(const char* className, int timeoutMs = 3000);

  // Starts listening; onRaise runs when a second copy asks. false when the
  // socket cannot be made (the reader then runs all the same).
  bool listen(const char* className, std::function<void()> onRaise);

 private:
  QLocalServer server_;
  std::function<void()> onRaise_;
};

}  // namespace qv
