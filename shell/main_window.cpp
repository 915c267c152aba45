/*
 * Passes each window event on to the function that handles it, always with the one Reader the
 * window was made with. The window keeps no state of its own. Painting goes to the page cycle,
 * which is also where a page marked dirty gets rebuilt.
 */
#include "shell/main_window.h"

#include "page/control_bar.h"
#include "page/fonts.h"
#include "page/layout.h"
#include "page/page.h"
#include "shell/commands.h"
#include "shell/reader.h"

namespace qv {

// Each id is one that HandleCommand switches on; an entry without a case there would do nothing.
// The & marks the access key, and the nine letters are all different.
const MenuItem kMenuItems[] = {
    {cmd::kBeginning, "Start at the &Beginning"},
    {cmd::kInformation, "&Information"},
    {cmd::kRestart, "&Restart"},
    {cmd::kObjective, "&Objective"},
    {cmd::kSounds, "&Sounds"},
    {cmd::kHints, "&Hints"},
    {cmd::kAbout, "&About ..."},
    {cmd::kCredits, "&Credits"},
    {cmd::kExit, "&Exit"},
};
// Counted here because the header declares the array without a size, so other files cannot use
// sizeof on it.
const std::int32_t kMenuItemCount = static_cast<std::int32_t>(sizeof kMenuItems / sizeof kMenuItems[0]);

void MainWindow::onCreate() {
  SetTextAreaFromClient(r_);
  CreateControlBar(r_);
  CreatePageFonts(r_);
}

// Undoes onCreate in reverse order, then asks the message loop to end with code 0.
void MainWindow::onDestroy() {
  DeletePageFonts(r_);
  DestroyControlBar(r_);
  r_.platform.postQuit(0);
}

void MainWindow::onSize(std::int32_t clientWidth, std::int32_t clientHeight) {
  HandleSize(r_, clientWidth, clientHeight);
}

void MainWindow::onSizing(Rect& proposedWindowRect) { HandleSizing(r_, proposedWindowRect); }

void MainWindow::onPaint() { r_.cycle.paint(r_); }

void MainWindow::onDrawItem(std::int32_t controlId, Surface surface, Rect itemRect) {
  HandleDrawItem(r_, controlId, surface, itemRect);
}

bool MainWindow::onKeyDown(std::int32_t virtualKey) { return HandleKeyDown(r_, virtualKey); }

void MainWindow::onCommand(std::int32_t controlId, std::int32_t notification) {
  HandleCommand(r_, controlId, notification);
}

void MainWindow::onTimer(std::int32_t timerId) { HandleTimer(r_, timerId); }

void MainWindow::onVScroll(std::int32_t scrollCode) { HandleVScroll(r_, scrollCode); }

bool MainWindow::onEntryKey(std::int32_t controlId, std::int32_t virtualKey) {
  return EntryBoxKey(r_, controlId, virtualKey);
}

}  // namespace qv
