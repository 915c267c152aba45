// The terminal the reader runs at: taken into raw mode on the alternate
// screen for the run and given back as it was on every way out (a normal
// end, a signal that ends the program, a crash), and its events: keys,
// a change of size, a request to end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::runner {

struct TtySize {
  std::int32_t columns = 80;
  std::int32_t rows = 24;
};

enum class TtyEvent : std::uint8_t {
  Input,    // bytes are waiting: read them
  Resized,  // the terminal changed its size
  Timeout,  // the time given passed with nothing
  Ended,    // a signal asked the program to end (hang-up, terminate, interrupt)
};

class Tty {
 public:
  // Takes the terminal of the two descriptors; ok() tells whether it could.
  Tty(int in, int out);
  ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  bool ok() const { return ok_; }
  TtySize size() const;
  // Waits up to timeoutMs (-1: without end) for one of the events.
  TtyEvent wait(std::int32_t timeoutMs);
  // The bytes waiting on the input; empty when none.
  std::string read();
  void write(std::string_view text);
  // Ctrl+Z: gives the terminal back and stops; takes it again when the
  // shell continues the program.
  void suspend();
  // The signal that asked the program to end, or 0.
  int endingSignal() const;

 private:
  void take();
  void giveBack();

  int in_;
  int out_;
  bool ok_ = false;
  bool taken_ = false;
};

}  // namespace qv::runner
