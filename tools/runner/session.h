// One run of the reader under the runner: start-up, one action at a time,
// and the close.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tools/runner/runner.h"
#include "tools/runner/screen.h"

namespace qv::runner {

// The headless backend as the runner's options make it: the screen, and the
// tick count the dice are seeded from.
HeadlessOptions PlatformOptions(const RunnerOptions& options);

class Session {
 public:
  Session(const Book& book, const RunnerOptions& options, std::ostream& out);

  // The real start-up; false when the reader ended at once (exit code 1).
  bool start();
  // One action line; prints the result. Blank lines and comments do nothing.
  void perform(const std::string& line);
  // The window is gone: closed by the runner or by the reader itself.
  bool closed() const { return closed_ || (started_ && !platform_.windowExists()); }
  // Closes the window if it is still open, saves the state; the exit code.
  std::int32_t finish();

  HeadlessPlatform& platform() { return platform_; }
  Reader& reader() { return reader_; }
  Screen screen() { return ReadScreen(platform_, reader_); }

 private:
  void report(bool showScreen, const char* eventsHeading = "events:");
  void fail(const std::string& action, const std::string& why);
  void click(const std::string& action, const std::string& what);
  void type(const std::string& action, const std::string& what);
  void menu(const std::string& action, const std::string& what);
  void press(const std::string& action, const std::string& what);
  bool key(const std::string& action, const std::string& what, bool reportUnknown);
  void scroll(const std::string& action, const std::string& what);
  bool focusInEntryBox();
  void fireTimer(const std::string& action);
  void resize(const std::string& action, const std::string& what);
  void answer(const std::string& action, const std::string& what);
  void setSoundBox(const std::string& action, bool ticked);
  void close();

  RunnerOptions options_;
  std::ostream& out_;
  HeadlessPlatform platform_;
  Reader reader_;
  MainWindow window_;
  bool started_ = false;
  bool closed_ = false;
  std::int32_t exitCode_ = 0;
  std::string lastScreen_;  // as last printed
};

}  // namespace qv::runner
