// The rule of each page item in the layout pass.
#include <algorithm>
#include <cstring>

#include "page/layout_pass.h"
#include "page/page_view.h"

namespace qv {

namespace {

std::uint32_t AlignmentFlag(Alignment alignment) {
  switch (alignment) {
    case Alignment::Center: return textflag::kCenter;
    case Alignment::Right: return textflag::kRight;
    case Alignment::Left: break;
  }
  return textflag::kLeft;
}

FontHandle PainterFont(const PageView& pv) { return pv.layout.painterHighlight ? pv.fonts.bold : pv.fonts.body; }

// A piece that opens a line and is followed by more text fills that line
// alone, so it is drawn at once with the line's alignment.
void DrawPieceAtOnce(PageView& pv, Surface surface, FontHandle font, const char* text, std::int32_t n) {
  const PageFonts& f = pv.fonts;
  pv.platform.drawText(
      surface, font, text, n, {f.cursorX, f.cursorY, pv.layout.rightLimit, f.cursorY + f.lineHeight},
      textflag::kNoPrefix | textflag::kSingleLine | textflag::kVCenter | AlignmentFlag(pv.layout.alignment));
}

void LayOutTextRun(PageView& pv, Surface surface, const char* text) {
  Layout& layout = pv.layout;
  PageFonts& f = pv.fonts;
  std::int32_t rem = static_cast<std::int32_t>(std::strlen(text));
  while (rem > 0) {
    if (PendingLineFull(layout)) MakeRoomOnLine(pv, surface);
    FontHandle font = PainterFont(pv);
    std::int32_t room = layout.rightLimit - f.cursorX;
    FitResult fit = FitText(pv, font, text, room);
    if (fit.length == 0) {
      if (f.cursorX != layout.leftMargin) {
        EndLine(pv, surface, f.lineHeight + 1);  // the word goes to the next line
        continue;
      }
      // Not even a whole line holds the word: cut it at the right limit
      // rather than trying the next line for ever.
      fit = CutOverlongWord(pv, font, text, rem, room);
    }
    bool opensLine = f.cursorX == layout.leftMargin && fit.length < rem;
    if (!opensLine && fit.length + 1 > LineTextFree(layout)) {
      if (layout.pendingCount > 0) {
        MakeRoomOnLine(pv, surface);
        continue;
      }
      fit = CutForLineText(pv, font, text, fit.length);
      opensLine = f.cursorX == layout.leftMargin;
    }
    if (opensLine) {
      DrawPieceAtOnce(pv, surface, font, text, fit.length);
    } else {
      AppendPendingText(pv, text, fit.length, fit.width);
    }
    text += fit.length;
    rem -= fit.length;
    if (rem == 0) {
      f.cursorX += fit.width;  // the line stays open for what follows
      return;
    }
    EndLine(pv, surface, f.lineHeight + 1);
  }
}

void LayOutHighlight(PageView& pv, Surface surface, bool on) {
  pv.layout.painterHighlight = on;
  if (PendingLineFull(pv.layout)) MakeRoomOnLine(pv, surface);
  if (pv.layout.pendingCount > 0) {
    AppendPendingEntry(pv, on ? kHighlightOn : kHighlightOff, 0, 0);
  } else {
    pv.layout.lineHighlight = on;
  }
}

// Tab stops count from the client area's left edge, not from the margin; a
// tab that would reach the right limit does nothing.
void LayOutTab(PageView& pv, Surface surface) {
  std::int32_t tabWidth = pv.fonts.tabWidth;
  if (tabWidth <= 0) return;  // no stops to advance to
  auto step = [&] { return tabWidth - pv.fonts.cursorX % tabWidth; };
  if (pv.fonts.cursorX + step() >= pv.layout.rightLimit) return;
  if (PendingLineFull(pv.layout)) {
    MakeRoomOnLine(pv, surface);
    if (pv.fonts.cursorX + step() >= pv.layout.rightLimit) return;
  }
  std::int32_t width = step();
  AppendPendingEntry(pv, kTab, 0, width);
  pv.fonts.cursorX += width;
}

void LayOutTitle(PageView& pv, Surface surface, const char* text) {
  PageFonts& f = pv.fonts;
  FitResult fit = FitText(pv, f.bold, text, pv.layout.rightLimit);  // the rest of the title is not shown
  Rect band{0, f.cursorY, pv.view.textArea.width(), f.cursorY + f.lineHeight};
  pv.platform.drawText(surface, f.bold, text, fit.length, band,
                       textflag::kNoPrefix | textflag::kSingleLine | textflag::kCenter);
  if (pv.view.scrollOffset == 0) pv.platform.invertRect(surface, band);  // light on dark, unscrolled only
  f.cursorY += f.lineHeight;
  f.lineHeight = f.baseLineHeight;
  f.cursorX = pv.layout.leftMargin;
  pv.layout.lineStart = pv.layout.leftMargin;
}

void LayOutPicture(PageView& pv, Surface surface, std::int16_t bitmapId, bool keepOnLine) {
  PageFonts& f = pv.fonts;
  Size size;
  BitmapHandle bitmap = pv.platform.loadBitmap(bitmapId);
  bool measured = bitmap != 0 && pv.platform.bitmapSize(bitmap, &size);
  if (bitmap != 0) pv.platform.deleteBitmap(bitmap);
  if (!measured) size = {pv.layout.rightLimit, 0};  // takes a line of its own, adds no height

  if (size.cx > pv.layout.rightLimit - f.cursorX) EndLine(pv, surface, f.lineHeight);
  if (PendingLineFull(pv.layout)) MakeRoomOnLine(pv, surface);
  AppendPendingEntry(pv, kPicture, bitmapId, size.cx);
  f.lineHeight = std::max(f.lineHeight, size.cy);
  f.cursorX += size.cx;
  if (!keepOnLine) EndLine(pv, surface, f.lineHeight);
}

void LayOutControl(PageView& pv, Surface surface, std::int32_t kind, std::int16_t index) {
  std::int32_t width = 0, height = 0;
  bool picture = false;
  if (kind == kEntryBox) {
    if (index < 0 || index >= pv.page.entryCount) return;
    width = pv.page.entries[index].width;
    height = pv.page.entries[index].height;
  } else {
    if (index < 0 || index >= pv.page.buttonCount) return;
    width = pv.page.buttons[index].width;
    height = pv.page.buttons[index].height;
    picture = pv.page.buttons[index].bitmap != 0;
  }
  PageFonts& f = pv.fonts;
  if (pv.layout.rightLimit - f.cursorX < width) EndLine(pv, surface, f.lineHeight);
  if (PendingLineFull(pv.layout)) MakeRoomOnLine(pv, surface);
  AppendPendingEntry(pv, kind, index, width);
  f.lineHeight = std::max(f.lineHeight, height);
  f.cursorX += width + (picture ? 0 : 2);
}

}  // namespace

void LayOutItem(PageView& pv, Surface surface, const PageItem& item) {
  PageFonts& f = pv.fonts;
  switch (item.kind) {
    case kTextRun: LayOutTextRun(pv, surface, pv.page.buffer + item.text); break;
    case kAlignLeft:
    case kAlignCenter:
    case kAlignRight: pv.layout.alignment = static_cast<Alignment>(item.kind - kAlignLeft); break;
    case kHighlightOn: LayOutHighlight(pv, surface, true); break;
    case kHighlightOff: LayOutHighlight(pv, surface, false); break;
    case kLineBreak: EndLine(pv, surface, f.lineHeight); break;
    case kParagraphBreak: EndLine(pv, surface, 2 * f.lineHeight); break;
    case kTab: LayOutTab(pv, surface); break;
    case kTitleRun: LayOutTitle(pv, surface, pv.page.buffer + item.text); break;
    case kPicture: LayOutPicture(pv, surface, item.argument, item.keepOnLine != 0); break;
    case kEntryBox:
    case kButton: LayOutControl(pv, surface, item.kind, item.argument); break;
    default: break;  // kinds nothing creates
  }
}

}  // namespace qv
