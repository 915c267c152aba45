// One layout pass and paint of the page, and the scroll range it sets.
#include "page/layout.h"

#include "page/layout_pass.h"
#include "page/page_view.h"

namespace qv {

namespace {

// The maximum shows whole scroll pages: the content height rounded up to a
// multiple of the page, or one less than the page when all of it fits.
std::int32_t ScrollMaximumFor(std::int32_t contentHeight, std::int32_t pageSize) {
  if (contentHeight <= pageSize) return pageSize - 1;
  if (pageSize <= 0) return contentHeight;  // a window shrunk to nothing has no pages to round to
  return (contentHeight + pageSize - 1) / pageSize * pageSize;
}

void SetScrollRange(PageView& pv) {
  View& view = pv.view;
  std::int32_t contentHeight = pv.fonts.cursorY - pv.view.scrollOffset;
  std::int32_t pageSize = view.scrollPageSize;
  if (contentHeight == view.lastContentHeight && pageSize == view.lastPageSize) return;
  view.lastContentHeight = contentHeight;
  view.lastPageSize = pageSize;
  if (pv.view.scrollOffset != 0) pv.layout.controlsMoved = true;  // the page jumps back to its top
  view.scrollMaximum = ScrollMaximumFor(contentHeight, pageSize);
  pv.view.scrollOffset = 0;
  ScrollInfo info;
  info.min = 0;
  info.max = view.scrollMaximum;
  info.page = pageSize;
  info.pos = 0;
  pv.platform.setScrollInfo(scrollmask::kRange | scrollmask::kPage | scrollmask::kPos | scrollmask::kDisableNoScroll,
                            info, true);
}

}  // namespace

bool PaintPage(PageView& pv) {
  Layout& layout = pv.layout;
  PageFonts& f = pv.fonts;
  f.cursorY = pv.view.scrollOffset;
  layout.leftMargin = kLeftMargin;
  layout.rightLimit = pv.view.textArea.width() - kLeftMargin;
  f.cursorX = layout.leftMargin;
  layout.lineStart = layout.leftMargin;

  Surface surface = pv.platform.beginPaint();
  // Alignment, both highlight states and the line height carry over from the
  // pass before.
  for (std::int16_t i = 0; i < pv.page.itemCount; ++i) LayOutItem(pv, surface, pv.page.items[i]);
  if (layout.pendingCount > 0) EndLine(pv, surface, f.lineHeight + 1);
  SetScrollRange(pv);
  pv.platform.endPaint(surface);

  bool moved = layout.controlsMoved;
  layout.controlsMoved = false;
  return moved;
}

void SetTextAreaFromClient(PageView& pv) {
  Size client = pv.platform.clientSize();
  pv.view.textArea = {0, 0, client.cx, client.cy};
}

void ForgetLastContentHeight(PageView& pv) { pv.view.lastContentHeight = 0; }

void ClearPendingLine(PageView& pv) {
  pv.layout.pendingCount = 0;
  pv.layout.lineTextUsed = 0;
  pv.layout.lineStart = pv.layout.leftMargin;
}

void PainterHighlightOff(PageView& pv) { pv.layout.painterHighlight = false; }

}  // namespace qv
