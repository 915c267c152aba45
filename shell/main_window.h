// Start-up, the main window's message table, and shutdown.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

struct Reader;

extern const MenuItem kMenuItems[];
extern const std::int32_t kMenuItemCount;
inline constexpr const char* kMenuTitle = "&Menu";

// The main window as the backends see it: every event goes to the part of
// the reader that handles it (the paint to the page cycle, scrolling and the
// bar to the page display, commands and the timer to the shell's commands).
class MainWindow final : public WindowEvents {
 public:
  explicit MainWindow(Reader& r) : r_(r) {}
  void onCreate() override;
  void onDestroy() override;
  void onSize(std::int32_t clientWidth, std::int32_t clientHeight) override;
  void onSizing(Rect& proposedWindowRect) override;
  void onPaint() override;
  void onDrawItem(std::int32_t controlId, Surface surface, Rect itemRect) override;
  bool onKeyDown(std::int32_t virtualKey) override;
  void onCommand(std::int32_t controlId, std::int32_t notification) override;
  void onTimer(std::int32_t timerId) override;
  void onVScroll(std::int32_t scrollCode) override;
  bool onEntryKey(std::int32_t controlId, std::int32_t virtualKey) override;

 private:
  Reader& r_;
};

struct MainWindowSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
MainWindowSize MainWindowSizeFor(std::int32_t screenHeight);

// Start-up up to the shown window: opens the state file (or defers to a
// running copy), restores the state, creates and shows the main window.
// Returns false when the run must end at once with exit code 1.
bool StartReader(Reader& r, MainWindow& window);
// The part of start-up after the state is restored: the font size, the main
// window made and shown (its first paint builds the first page). Random
// playthroughs start here, as from a new state file, without one.
void OpenMainWindow(Reader& r, MainWindow& window);
// After the message loop: writes the state file back; false when that failed.
bool StopReader(Reader& r);
// The whole run: StartReader, the message loop, StopReader. The exit code:
// the loop's, or 1 when the state file could not be opened or written.
std::int32_t RunReader(Reader& r);

}  // namespace qv
