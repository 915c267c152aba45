// SIGTERM, SIGINT and SIGHUP end the reader as its close box does, so that
// a logout or Ctrl+C in the terminal keeps the reader's place. The signals
// are read from a signalfd inside the event loop, never in a handler.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace qv {

class TerminationSignals {
 public:
  // Blocks the signals for the whole process: call it first in main(),
  // before any thread starts, so that no thread takes them the default way.
  static void Block();

  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onSignal_;
};

}  // namespace qv
