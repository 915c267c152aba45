// SIGTERM, SIGINT and SIGHUP end the reader at any moment.
//
// While the reader has its window, or the main thread waits for the player
// in a message box, a signal closes the window as its close box does (once
// the main thread is back in its event loop), so that a
// logout or Ctrl+C in the terminal keeps the reader's place. Once the loop
// has ended the state is being saved, and a signal waits for that. At any
// other moment (a book source being compiled, the start-up, a second copy
// looking for the first) there is nothing to save yet and the signal ends
// the program at once, the signal's default way. The signals are taken by
// a thread of their own from a signalfd, never in a handler.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

class QObject;

namespace qv {

// What the backend tells of the main thread: whether a call posted to it
// now will run before the program ends.
class WaitObserver {
 public:
  virtual ~WaitObserver() = default;
  // It begins or ends to wait in an event loop (the message loop, a message
  // box), or the window opens or closes (the message loop is to follow).
  // Counted: they nest.
  virtual void serving(bool begins) = 0;
  virtual void loopEnded() = 0;  // the message loop is over: the state is saved next
};

class TerminationSignals final : public WaitObserver {
 public:
  // Blocks the signals for the whole process: call it first in main(),
  // before any thread starts, so that no thread takes them the default way.
  static void Block();

  // From here on a signal ends the program (see above).
  TerminationSignals();
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // A signal while the main thread serves runs close on it; context is an
  // object of the main thread's.
  void closeWith(QObject* context, std::function<void()> close);

  void serving(bool begins) override;
  void loopEnded() override;

 private:
  void watch();
  void take(int signal);

  int signals_ = -1;  // the signalfd
  int wake_[2] = {-1, -1};  // a pipe that ends the watch
  std::mutex mutex_;  // what follows, shared with the watching thread
  int serving_ = 0;
  bool saving_ = false;
  QObject* context_ = nullptr;
  std::function<void()> close_;
  std::thread watcher_;
};

}  // namespace qv
