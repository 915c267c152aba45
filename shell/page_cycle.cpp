#include "shell/page_cycle.h"

#include "page/layout.h"
#include "platform/platform.h"
#include "shell/reader.h"
#include "shell/rebuild.h"

namespace qv {

namespace {

constexpr int kMostBuildsPerPaint = 8;

}  // namespace

void PageCycle::askForRebuild(Platform& platform) {
  pageDirty_ = true;
  platform.invalidate();
  platform.updateWindow();
}

void PageCycle::paint(Reader& r) {
  Platform& platform = r.platform;
  if (rebuilding_) {
    // A modal box shown while the page is built (a message from the book or
    // the interpreter) runs its own loop, which paints. Rebuilding here would
    // re-enter the scanner in the middle of the build: only take the paint,
    // and draw the page once the build is done.
    platform.endPaint(platform.beginPaint());
    paintSkipped_ = true;
    return;
  }
  // A move made during a build leaves the page dirty again: build once more,
  // so that the screen shows what the navigation state names. A few times at
  // most, so that a page whose every build is met by another move cannot
  // hold the window; the flag then stays set for the next paint.
  for (int builds = 0; pageDirty_ && builds < kMostBuildsPerPaint; ++builds) rebuild(r);
  if (paintSkipped_) {
    paintSkipped_ = false;
    platform.invalidate();  // the skipped paint took the damaged area with it
  }
  if (PaintPage(r)) {
    // The second paint finds every control where this one put it.
    platform.invalidate();
    platform.updateWindow();
  }
}

bool PageCycle::tryToAct() {
  if (actionLatch_) return false;
  actionLatch_ = true;
  return true;
}

void PageCycle::rebuild(Reader& r) {
  rebuilding_ = true;
  // Cleared before the build, not after it: a move made from a message box
  // shown while the page is built (the reader clicks the bar or the menu, or
  // the intro timer fires) sets the flag again, and the paint then builds
  // the page that move asked for instead of losing it.
  pageDirty_ = false;
  // The old page's choices go with its controls; the new page's may act.
  actionLatch_ = false;
  PageRebuild(r);
  rebuilding_ = false;
}

}  // namespace qv
