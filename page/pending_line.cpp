// The pending line: the items of the current line, drawn together when the
// line ends so that the line is aligned as a whole.
#include <cstring>

#include "page/layout_pass.h"
#include "page/page_view.h"

namespace qv {

namespace {

constexpr std::uint32_t kLineFlags = textflag::kNoPrefix | textflag::kSingleLine | textflag::kVCenter;

std::int32_t LineStartFor(const PageView& pv, std::int32_t sum) {
  const Layout& layout = pv.layout;
  switch (layout.alignment) {
    case Alignment::Center:
      return (layout.rightLimit - sum) / 2;  // centred from the client's left edge, not the margin
    case Alignment::Right: return layout.rightLimit - sum;
    case Alignment::Left: break;
  }
  return layout.lineStart;
}

// Shows the control unless it would reach over the control bar, and moves it
// only when its place changed: a move asks for a second paint.
template <typename Record>
void PlaceControl(PageView& pv, Record& record, std::int32_t width, std::int32_t x, std::int32_t y) {
  if (record.control == 0) return;
  pv.platform.showControl(record.control, y + record.height < pv.view.textArea.bottom);
  // Compared as the record holds it, so that a far-down y that it cannot hold
  // exactly does not ask for a new paint on every paint.
  if (record.x == x && record.y == static_cast<std::int16_t>(y)) return;
  record.x = x;
  record.y = static_cast<std::int16_t>(y);
  pv.platform.moveControl(record.control, {x, y, x + width, y + record.height}, false);
  pv.layout.controlsMoved = true;
}

}  // namespace

bool PendingLineFull(const Layout& layout) { return layout.pendingCount >= kPendingLineCapacity; }

std::int32_t LineTextFree(const Layout& layout) { return kLineTextSize - layout.lineTextUsed; }

void AppendPendingEntry(PageView& pv, std::int32_t kind, std::int16_t argument, std::int32_t width) {
  Layout& layout = pv.layout;
  if (PendingLineFull(layout)) return;  // callers make room first; never write past the line
  PendingEntry& entry = layout.pending[layout.pendingCount++];
  entry.kind = kind;
  entry.argument = argument;
  entry.width = static_cast<std::int16_t>(width);
  entry.text = 0;
}

void AppendPendingText(PageView& pv, const char* text, std::int32_t n, std::int32_t width) {
  Layout& layout = pv.layout;
  if (PendingLineFull(layout) || n + 1 > LineTextFree(layout)) return;
  std::int16_t at = layout.lineTextUsed;
  std::memcpy(layout.lineText + at, text, static_cast<std::size_t>(n));
  layout.lineText[at + n] = '\0';
  layout.lineTextUsed = static_cast<std::int16_t>(at + n + 1);
  AppendPendingEntry(pv, kTextRun, static_cast<std::int16_t>(n), width);
  layout.pending[layout.pendingCount - 1].text = at;
}

void FlushPendingLine(PageView& pv, Surface surface) {
  Layout& layout = pv.layout;
  std::int32_t sum = 0;
  for (std::int16_t i = 0; i < layout.pendingCount; ++i) sum += layout.pending[i].width;
  std::int32_t x = LineStartFor(pv, sum);
  std::int32_t y = pv.fonts.cursorY;
  std::int32_t lineHeight = pv.fonts.lineHeight;
  Page& page = pv.page;

  for (std::int16_t i = 0; i < layout.pendingCount; ++i) {
    const PendingEntry& entry = layout.pending[i];
    switch (entry.kind) {
      case kTextRun: {
        FontHandle font = layout.lineHighlight ? pv.fonts.bold : pv.fonts.body;
        pv.platform.drawText(surface, font, layout.lineText + entry.text, entry.argument,
                             {x, y, layout.rightLimit, y + lineHeight}, kLineFlags);
        x += entry.width;
        break;
      }
      case kHighlightOn: layout.lineHighlight = true; break;
      case kHighlightOff: layout.lineHighlight = false; break;
      case kTab: x += entry.width; break;
      case kPicture: {
        BitmapHandle bitmap = pv.platform.loadBitmap(entry.argument);
        if (bitmap != 0) {
          pv.platform.drawBitmap(surface, bitmap, x, y);
          pv.platform.deleteBitmap(bitmap);
        }
        x += entry.width;
        break;
      }
      case kEntryBox: {
        if (entry.argument < 0 || entry.argument >= page.entryCount) break;
        EntryBoxRecord& box = page.entries[entry.argument];
        PlaceControl(pv, box, entry.width, x, y);
        if (box.control != 0) pv.platform.setFocus(box.control);  // the last box placed keeps it
        x += entry.width + 2;
        break;
      }
      case kButton: {
        if (entry.argument < 0 || entry.argument >= page.buttonCount) break;
        ButtonRecord& button = page.buttons[entry.argument];
        PlaceControl(pv, button, entry.width, x, y);
        x += entry.width + (button.bitmap != 0 ? 0 : 2);
        break;
      }
      default: break;
    }
  }
  layout.pendingCount = 0;
  layout.lineTextUsed = 0;
}

void MakeRoomOnLine(PageView& pv, Surface surface) {
  if (pv.layout.alignment == Alignment::Left) {
    FlushPendingLine(pv, surface);
    pv.layout.lineStart = pv.fonts.cursorX;  // what follows goes on where the drawn part ends
    return;
  }
  EndLine(pv, surface, pv.fonts.lineHeight + 1);
}

void EndLine(PageView& pv, Surface surface, std::int32_t step) {
  if (pv.layout.pendingCount > 0) FlushPendingLine(pv, surface);
  pv.fonts.cursorY += step;
  pv.fonts.lineHeight = pv.fonts.baseLineHeight;
  pv.fonts.cursorX = pv.layout.leftMargin;
  pv.layout.lineStart = pv.layout.leftMargin;
}

}  // namespace qv
