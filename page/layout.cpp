// One layout pass and paint of the page, and the scroll range it sets.
#include "page/layout.h"

#include "page/layout_pass.h"
#include "shell/reader.h"

namespace qv {

namespace {

// The maximum shows whole scroll pages: the content height rounded up to a
// multiple of the page, or one less than the page when all of it fits.
std::int32_t ScrollMaximumFor(std::int32_t contentHeight, std::int32_t pageSize) {
  if (contentHeight <= pageSize) return pageSize - 1;
  if (pageSize <= 0) return contentHeight;  // a window shrunk to nothing has no pages to round to
  return (contentHeight + pageSize - 1) / pageSize * pageSize;
}

void SetScrollRange(Reader& r) {
  View& view = r.view;
  std::int32_t contentHeight = r.fonts.cursorY - r.nav.scrollOffset;
  std::int32_t pageSize = view.scrollPageSize;
  if (contentHeight == view.lastContentHeight && pageSize == view.lastPageSize) return;
  view.lastContentHeight = contentHeight;
  view.lastPageSize = pageSize;
  if (r.nav.scrollOffset != 0) r.layout.controlsMoved = true;  // the page jumps back to its top
  view.scrollMaximum = ScrollMaximumFor(contentHeight, pageSize);
  r.nav.scrollOffset = 0;
  ScrollInfo info;
  info.min = 0;
  info.max = view.scrollMaximum;
  info.page = pageSize;
  info.pos = 0;
  r.platform.setScrollInfo(scrollmask::kRange | scrollmask::kPage | scrollmask::kPos | scrollmask::kDisableNoScroll,
                           info, true);
}

}  // namespace

void PaintPage(Reader& r) {
  Layout& layout = r.layout;
  PageFonts& f = r.fonts;
  f.cursorY = r.nav.scrollOffset;
  layout.leftMargin = kLeftMargin;
  layout.rightLimit = r.view.textArea.width() - kLeftMargin;
  f.cursorX = layout.leftMargin;
  layout.lineStart = layout.leftMargin;

  Surface surface = r.platform.beginPaint();
  // Alignment, both highlight states and the line height carry over from the
  // pass before.
  for (std::int16_t i = 0; i < r.page.itemCount; ++i) LayOutItem(r, surface, r.page.items[i]);
  if (layout.pendingCount > 0) EndLine(r, surface, f.lineHeight + 1);
  SetScrollRange(r);
  r.platform.endPaint(surface);

  // The second paint finds every control where this one put it.
  if (layout.controlsMoved) {
    layout.controlsMoved = false;
    r.platform.invalidate();
    r.platform.updateWindow();
  }
}

void SetTextAreaFromClient(Reader& r) {
  Size client = r.platform.clientSize();
  r.view.textArea = {0, 0, client.cx, client.cy};
}

void ForgetLastContentHeight(Reader& r) { r.view.lastContentHeight = 0; }

void ClearPendingLine(Reader& r) {
  r.layout.pendingCount = 0;
  r.layout.lineTextUsed = 0;
  r.layout.lineStart = r.layout.leftMargin;
}

void PainterHighlightOff(Reader& r) { r.layout.painterHighlight = false; }

}  // namespace qv
