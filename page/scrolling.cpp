// The window's size, its sizing limits, and scrolling by bar and keys.
#include "page/control_bar.h"
#include "page/layout.h"
#include "page/page_view.h"

namespace qv {

namespace {
constexpr std::int32_t kPageSizeMargin = 43;  // the bar and a little more stay out of a scroll page
constexpr std::int32_t kMinWindowSide = 200;
constexpr std::int32_t kMaxWindowWidth = 400;
}  // namespace

void HandleSize(PageView& pv, std::int32_t clientWidth, std::int32_t clientHeight) {
  LayoutControlBar(pv, clientWidth, clientHeight);
  pv.view.scrollPageSize = clientHeight - kPageSizeMargin;
  // The next paint sees the new page size and sets the range again.
  ScrollInfo info;
  info.min = 0;
  info.max = pv.view.scrollMaximum;
  info.page = pv.view.scrollPageSize;
  pv.platform.setScrollInfo(scrollmask::kRange | scrollmask::kPage | scrollmask::kDisableNoScroll, info, true);
}

// The right and bottom edges move, whichever edge is dragged.
void HandleSizing(PageView&, Rect& proposed) {
  if (proposed.width() < kMinWindowSide) proposed.right = proposed.left + kMinWindowSide;
  if (proposed.width() > kMaxWindowWidth) proposed.right = proposed.left + kMaxWindowWidth;
  if (proposed.height() < kMinWindowSide) proposed.bottom = proposed.top + kMinWindowSide;
}

void HandleVScroll(PageView& pv, std::int32_t code) {
  ScrollInfo info = pv.platform.scrollInfo();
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
  pv.platform.setScrollInfo(scrollmask::kPos | scrollmask::kDisableNoScroll, set, true);
  std::int32_t now = pv.platform.scrollInfo().pos;  // as the bar clamped it
  if (now == old) return;
  pv.platform.scrollWindow(old - now, pv.view.textArea);
  pv.view.scrollOffset += old - now;
  pv.platform.updateWindow();  // draws the uncovered strip now
}

bool HandleKeyDown(PageView& pv, std::int32_t virtualKey) {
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
  pv.platform.postMessage(WindowMessage::VScroll, code);
  return true;
}

}  // namespace qv
