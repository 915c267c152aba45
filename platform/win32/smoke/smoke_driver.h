// The smoke test's driver: a list of steps, each acting on the real window
// as a reader would (a click on a button, a key in an entry box, a menu
// command) and then waiting for what must follow, run from a timer while
// the reader's own message loop runs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {
struct Reader;
namespace win32 {
class Win32Platform;
}
}  // namespace qv

namespace qv::smoke {

// Positions in the control bar.
inline constexpr int kBarRstrt = 1, kBarInfo = 2, kBarRtrn = 3, kBarNext = 5;

struct SmokeOptions {
  bool resume = false;         // a second run in the directory of a first one
  std::string shotDirectory;   // where the screenshots go
  std::string readerProgram;   // the shipped reader, started as the second copy
  std::int16_t savedParagraph = 0;  // resume: the paragraph the state file holds
};

class Checks {
 public:
  void expect(bool ok, const std::string& what);
  std::int32_t failures() const { return failures_; }

 private:
  std::int32_t failures_ = 0;
};

class SmokeDriver {
 public:
  SmokeDriver(Reader& r, win32::Win32Platform& platform, const SmokeOptions& options, Checks& checks);
  ~SmokeDriver();
  SmokeDriver(const SmokeDriver&) = delete;
  SmokeDriver& operator=(const SmokeDriver&) = delete;

  // Starts the steps; they run while the reader's message loop runs, and
  // the last one closes the reader.
  bool start();
  bool finished() const { return current_ >= steps_.size(); }

 private:
  struct Step {
    std::string name;
    std::function<void()> act;    // once, when the step begins (may be empty)
    std::function<bool()> ready;  // waited for, up to timeoutTicks; empty: done once acted
    std::function<void()> check;  // once ready and settled (may be empty)
    const char* shot = nullptr;   // a screenshot once settled
    std::int32_t timeoutTicks = 100;
  };
  static LRESULT CALLBACK DriverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Counts the commands the reader's window gets, on their way to it.
  static LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void startCounting();
  void stopCounting();
  std::int32_t commandsFrom(std::int32_t lowestId, std::int32_t highestId) const;
  HWND pageButtonAt(POINT at) const;
  HWND scrollToFirstTextButton();
  bool pageButtonOverlaps(const RECT& area, RECT* both) const;
  bool findHotwordWithAButtonBehind(POINT* at);
  void tick();
  void failAndExit(const std::string& why);

  void addFirstRunSteps();
  void addResumeSteps();
  void addIntroSteps();
  void addNavigationSteps();
  void addDoubleClickSteps();
  void addPicturePageSteps();
  void addTypedAnswerSteps();
  void addSoundPageSteps();
  void addSecondCopySteps();

  void checkResources();
  HWND main() const;
  HWND barButton(int position) const;
  HWND firstTextButton() const;
  std::uint32_t pageSignature() const;
  RECT clientOnScreen() const;
  void takeShot(const char* name);

  Reader& r_;
  win32::Win32Platform& platform_;
  SmokeOptions options_;
  Checks& checks_;
  HWND window_ = nullptr;
  std::vector<Step> steps_;
  std::size_t current_ = 0;
  bool acted_ = false;
  std::int32_t waited_ = 0;
  std::int32_t settled_ = 0;
  bool busy_ = false;

  // What a step remembers for the next.
  std::uint32_t signature_ = 0;
  std::int16_t paragraph_ = 0;
  std::int32_t paints_ = 0;
  PROCESS_INFORMATION secondCopy_{};
  WNDPROC readerProcedure_ = nullptr;  // while the commands are counted
  std::vector<std::int32_t> commandIds_;
  bool hotwordFound_ = false;
  POINT pressPoint_{};
  DWORD pressTime_ = 0;
};

}  // namespace qv::smoke
