/*
 * Turns termination signals into either a queued close on the main thread or an immediate end of
 * the process. Block() must come first, then the constructor starts a thread that reads the
 * signals from a descriptor and hands each to take(). That decides from what the main thread last
 * reported through serving(), loopEnded() and closeWith(), all under mutex_.
 */
#include "platform/qt/termination_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>

#include <cerrno>
#include <cstdlib>

namespace qv {

namespace {

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

// Ends the process as the signal would have had it not been blocked, so
// that whoever started the reader sees it killed by that signal.
[[noreturn]] void EndTheDefaultWay(int signal) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  ::raise(signal);
  // Reached only if raise() returns; the status follows the shell's convention, 143 for SIGTERM
  // (128 + 15).
  std::_Exit(128 + signal);
}

}  // namespace

void TerminationSignals::Block() {
  sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals() {
  sigset_t set = TerminationSet();
  // A signalfd receives only signals that are blocked; an unblocked one would still act the
  // default way. Hence the same set as in Block().
  signals_ = ::signalfd(-1, &set, SFD_CLOEXEC);
  if (signals_ < 0 || ::pipe2(wake_, O_CLOEXEC) != 0) return;
  watcher_ = std::thread([this] { watch(); });
}

TerminationSignals::~TerminationSignals() {
  if (watcher_.joinable()) {
    char stop = 0;
    while (::write(wake_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    // The thread polls the descriptors closed below and uses the members, so it must have finished
    // first.
    watcher_.join();
  }
  for (int fd : {signals_, wake_[0], wake_[1]})
    if (fd >= 0) ::close(fd);
}

void TerminationSignals::closeWith(QObject* context, std::function<void()> close) {
  std::lock_guard<std::mutex> hold(mutex_);
  context_ = context;
  close_ = std::move(close);
}

void TerminationSignals::serving(bool begins) {
  std::lock_guard<std::mutex> hold(mutex_);
  // A message box opened over the window takes the count from 1 to 2, and closing it back to 1, so
  // the main thread still counts as serving.
  serving_ += begins ? 1 : -1;
}

void TerminationSignals::loopEnded() {
  std::lock_guard<std::mutex> hold(mutex_);
  saving_ = true;
}

void TerminationSignals::watch() {
  pollfd fds[2] = {{signals_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before the signals, so a stop request wins when both are ready.
    if ((fds[1].revents & POLLIN) != 0) return;
    signalfd_siginfo info{};
    if ((fds[0].revents & POLLIN) != 0 && ::read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
      take(static_cast<int>(info.ssi_signo));
  }
}

void TerminationSignals::take(int signal) {
  std::unique_lock<std::mutex> hold(mutex_);
  // Tested before saving_, so a message box shown during the save still gets the close call.
  if (serving_ > 0 && context_ != nullptr && close_) {
    // Queued: it runs on the main thread once its event loop is free.
    QMetaObject::invokeMethod(context_, close_, Qt::QueuedConnection);
    return;
  }
  if (saving_) return;  // the program ends with the save
  hold.unlock();
  EndTheDefaultWay(signal);
}

}  // namespace qv
