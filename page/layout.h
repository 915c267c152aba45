// Laying the page item list out into lines and painting it.
#pragma once

#include <cstdint>

#include "page/fonts.h"
#include "page/page.h"
#include "platform/platform.h"

namespace qv {

struct PageView;

inline constexpr int kPendingLineCapacity = 10;
inline constexpr int kLineTextSize = 200;
inline constexpr std::int32_t kFirstScrollMaximum = 400;  // until the first page sets the range

struct PendingEntry {
  std::int32_t kind = 0;
  std::int16_t argument = 0;
  std::int16_t width = 0;
  std::int16_t text = 0;  // offset into the line text store
};

struct Layout {
  std::int32_t leftMargin = kLeftMargin;
  std::int32_t rightLimit = kLeftMargin;
  Alignment alignment = Alignment::Left;
  bool painterHighlight = false;
  bool lineHighlight = false;
  bool controlsMoved = false;  // this pass moved a control: PaintPage reports it
  // Where a flush-left pending line starts: the left margin, or past the
  // part of the line already drawn because the pending line was full.
  std::int32_t lineStart = kLeftMargin;
  PendingEntry pending[kPendingLineCapacity];
  std::int16_t pendingCount = 0;
  char lineText[kLineTextSize] = {};
  std::int16_t lineTextUsed = 0;
};

struct View {
  Rect textArea;
  // y at which the page's layout starts: 0, or minus the scroll position
  // while the page is scrolled. Every move to a new page sets it to 0.
  std::int32_t scrollOffset = 0;
  std::int32_t scrollPageSize = 0;
  std::int32_t scrollMaximum = kFirstScrollMaximum;
  std::int32_t lastContentHeight = 0;
  std::int32_t lastPageSize = 0;
};

// One layout pass, drawn. True when it moved a control of the page (or the
// page jumped back to its top): the window should be painted once more.
bool PaintPage(PageView& pv);
void SetTextAreaFromClient(PageView& pv);
void ForgetLastContentHeight(PageView& pv);
void ClearPendingLine(PageView& pv);
void PainterHighlightOff(PageView& pv);

// The longest piece of text, cut after a space, narrower than room.
struct FitResult {
  std::int32_t length = 0;
  std::int32_t width = 0;
};
FitResult FitText(PageView& pv, FontHandle font, const char* text, std::int32_t room);

}  // namespace qv
