// The window's size, its sizing limits, and scrolling by bar and keys.
#include "page/control_bar.h"
#include "page/layout.h"
#include "shell/reader.h"

namespace qv {

namespace {
constexpr std::int32_t kPageSizeMargin = 43;  // the bar and a little more stay out of a scroll page
constexpr std::int32_t kMinWindowSide = 200;
constexpr std::int32_t kMaxWindowWidth = 400;
}  // namespace

void HandleSize(Reader& r, std::int32_t clientWidth, std::int32_t clientHeight) {
  LayoutControlBar(r, clientWidth, clientHeight);
  r.view.scrollPageSize = clientHeight - kPageSizeMargin;
  // The next paint sees the new page size and sets the range again.
  ScrollInfo info;
  info.min = 0;
  info.max = r.view.scrollMaximum;
  info.page = r.view.scrollPageSize;
  r.platform.setScrollInfo(scrollmask::kRange | scrollmask::kPage | scrollmask::kDisableNoScroll, info, true);
}

// The right and bottom edges move, whichever edge is dragged.
void HandleSizing(Reader&, Rect& proposed) {
  if (proposed.width() < kMinWindowSide) proposed.right = proposed.left + kMinWindowSide;
  if (proposed.width() > kMaxWindowWidth) proposed.right = proposed.left + kMaxWindowWidth;
  if (proposed.height() < kMinWindowSide) proposed.bottom = proposed.top + kMinWindowSide;
}

void HandleVScroll(Reader& r, std::int32_t code) {
  ScrollInfo info = r.platform.scrollInfo();
  std::int32_t old = info.pos;
  std::int32_t wanted = old;
  switch (code) {
    case scrollcode::kLineUp: wanted = old - kLineStep; break;
    case scrollcode::kLineDown: wanted = old + kLineStep; break;
    case scrollcode::kPageUp: wanted = old - info.page; break;
    case scrollcode::kPageDown: wanted = old + info.page; break;
    case scrollcode::kThumbTrack: wanted = info.trackPos; break;
    case scrollcode::kTop: wanted = info.min; break;
    case scrollcode::kBottom: wanted = info.max; break;
    default: break;
  }
  ScrollInfo set;
  set.pos = wanted;
  r.platform.setScrollInfo(scrollmask::kPos | scrollmask::kDisableNoScroll, set, true);
  std::int32_t now = r.platform.scrollInfo().pos;  // as the bar clamped it
  if (now == old) return;
  r.platform.scrollWindow(old - now, r.view.textArea);
  r.nav.scrollOffset += old - now;
  r.platform.updateWindow();  // draws the uncovered strip now
}

bool HandleKeyDown(Reader& r, std::int32_t virtualKey) {
  std::int32_t code = 0;
  switch (virtualKey) {
    case vk::kPrior: code = scrollcode::kPageUp; break;
    case vk::kNext: code = scrollcode::kPageDown; break;
    case vk::kHome: code = scrollcode::kTop; break;
    case vk::kEnd: code = scrollcode::kBottom; break;
    case vk::kUp: code = scrollcode::kLineUp; break;
    case vk::kDown: code = scrollcode::kLineDown; break;
    default: return false;
  }
  r.platform.postMessage(WindowMessage::VScroll, code);
  return true;
}

}  // namespace qv
