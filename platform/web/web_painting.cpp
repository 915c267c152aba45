// Painting into the page, owner-drawn buttons, the scroll bar and
// scrolling the client area.
#include <algorithm>
#include <cstdlib>

#include "platform/scroll_info.h"
#include "platform/web/dom.h"
#include "platform/web/web_platform.h"

namespace qv::web {

namespace {

Rect Union(Rect a, Rect b) {
  if (a.width() <= 0 || a.height() <= 0) return b;
  if (b.width() <= 0 || b.height() <= 0) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect Intersection(Rect a, Rect b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.width() <= 0 || r.height() <= 0) return {};
  return r;
}

}  // namespace

// As BeginPaint: the marked area becomes valid and is what this paint
// covers. The page keeps every drawing of the last paint in its own
// coordinates, so what the core draws again at the same place changes nothing.
Surface WebPlatform::beginPaint() {
  if (paintDepth_++ > 0) return kPageSurface;
  paintArea_ = marked_ ? markedArea_ : Rect{};
  marked_ = false;
  qvw_begin_drawing(0);
  return kPageSurface;
}

void WebPlatform::endPaint(Surface) {
  if (paintDepth_ == 0 || --paintDepth_ > 0) return;
  qvw_end_page_paint(paintArea_.left, pageY(paintArea_.top), paintArea_.right, pageY(paintArea_.bottom));
  drawPendingItems();
}

void WebPlatform::drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                           std::uint32_t flags) {
  if (text == nullptr || n <= 0) return;
  if (findFont(font) == nullptr) font = 0;
  auto f = static_cast<std::int32_t>(flags);
  if (surface == kPageSurface) {
    if (paintDepth_ == 0) return;
    qvw_draw_text(0, font, text, n, rect.left, pageY(rect.top), rect.right, pageY(rect.bottom), f);
  } else if (findControl(surface - kItemSurfaceBase) != nullptr) {
    qvw_draw_text(surface - kItemSurfaceBase, font, text, n, rect.left, rect.top, rect.right, rect.bottom, f);
  }
}

void WebPlatform::invertRect(Surface surface, Rect rect) {
  if (surface == kPageSurface) {
    if (paintDepth_ > 0) qvw_invert_rect(0, rect.left, pageY(rect.top), rect.right, pageY(rect.bottom));
  } else if (findControl(surface - kItemSurfaceBase) != nullptr) {
    qvw_invert_rect(surface - kItemSurfaceBase, rect.left, rect.top, rect.right, rect.bottom);
  }
}

void WebPlatform::drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) {
  const Bitmap* b = findBitmap(bitmap);
  if (b == nullptr) return;
  if (surface == kPageSurface) {
    if (paintDepth_ > 0) qvw_draw_bitmap(0, b->resourceId, x, pageY(y), b->size.cx, b->size.cy);
  } else if (findControl(surface - kItemSurfaceBase) != nullptr) {
    qvw_draw_bitmap(surface - kItemSurfaceBase, b->resourceId, x, y, b->size.cx, b->size.cy);
  }
}

// The bar keeps its position between min and max - page + 1, as on
// Windows; the page is made as tall as that range shows.
void WebPlatform::setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool) {
  ApplyScrollInfo(scroll_, mask, info);
  qvw_set_scroll(HighestScrollPos(scroll_), scroll_.pos);
}

ScrollInfo WebPlatform::scrollInfo() { return scroll_; }

// As ScrollWindowEx with SW_SCROLLCHILDREN | SW_INVALIDATE: the page's
// drawings and controls stay where they are in the page, which the browser
// has scrolled (or is told to); what was marked moves with the view, and
// the strip that comes into view is marked.
void WebPlatform::scrollWindow(std::int32_t dy, Rect area) {
  if (dy == 0 || !windowExists_) return;
  Rect uncovered = area;
  if (std::abs(dy) < area.height())
    uncovered = dy > 0 ? Rect{area.left, area.top, area.right, area.top + dy}
                       : Rect{area.left, area.bottom + dy, area.right, area.bottom};
  Rect moved{};
  if (marked_) {
    Rect shifted{markedArea_.left, markedArea_.top + dy, markedArea_.right, markedArea_.bottom + dy};
    moved = Intersection(shifted, area);
    // What was marked outside the area stays marked where it was.
    if (markedArea_.top < area.top || markedArea_.bottom > area.bottom) moved = Union(moved, markedArea_);
  }
  markedArea_ = Union(moved, uncovered);
  marked_ = markedArea_.width() > 0 && markedArea_.height() > 0;
}

}  // namespace qv::web
