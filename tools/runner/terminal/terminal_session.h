// One run of the reader at the terminal: the reader on the headless
// backend, the page flowed for the terminal, and the state of what the
// person is doing (a number being typed, the menu open, a question asked).
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tools/runner/terminal/keys.h"
#include "tools/runner/terminal/page_flow.h"
#include "tools/runner/terminal/picture_art.h"
#include "tools/runner/terminal/terminal_reader.h"
#include "tools/runner/terminal/tty.h"

namespace qv::runner {

// The keys, as '?' shows them, and the menu, its items by their letters.
std::vector<std::string> KeysHelp();
std::vector<std::string> MenuLines();

class TerminalSession {
 public:
  TerminalSession(const Book& book, const RunnerOptions& options, const TerminalOptions& terminal);

  // The real start-up; false, with why on standard error, when the reader
  // ended at once.
  bool start();
  // The keys until the reader quits or the terminal goes.
  void play(Tty& tty);
  // Closes the window if it is open and saves the place; the exit code.
  std::int32_t finish();

 private:
  // The session's parts, each in its own file: the run and the screen
  // (terminal_session.cpp), what each key does (session_keys.cpp), the
  // questions on the bottom line (session_prompts.cpp).
  enum class Overlay : std::uint8_t { None, Keys, Menu };

  // What an action left: the boxes to read, the intro's timer, the page.
  void afterAction();
  void draw();
  std::string statusLine() const;
  std::string keysLine() const;
  void onKey(const Key& key);
  void onMenuKey(const Key& key);
  void onDigit(char digit);
  void chooseNumber(std::int32_t number);
  void choose(const FlowChoice& choice);
  void pressBar(int slot);
  void scrollBy(std::int32_t lines);
  std::optional<Key> nextKey();
  MessageBoxAnswer askYesNo(const std::string& text, const std::string& caption);
  std::optional<std::string> askLine(const std::string& prompt, std::int32_t maxLength);
  bool hasEntryBox() const;

  HeadlessPlatform platform_;
  Reader reader_;
  MainWindow window_;
  PictureArtist pictures_;
  Tty* tty_ = nullptr;
  bool ended_ = false;  // the terminal went or a signal asked to end
  TtySize size_;
  PageFlow flow_;
  std::string flowText_;  // as last flowed: a new page starts at its top
  std::int32_t top_ = 0;
  std::string digits_;             // a choice's number being typed
  std::deque<std::string> notices_;  // the message boxes not yet read
  std::string hint_;               // said once, until the next key
  Overlay overlay_ = Overlay::None;
  std::optional<std::chrono::steady_clock::time_point> timerDue_;
  std::string question_;  // a Yes/No box or a typed answer being asked
  std::string answer_;    // what is typed, or the keys that answer
  bool typing_ = false;
  std::string pendingBytes_;
};

}  // namespace qv::runner
