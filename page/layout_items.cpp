// The rule of each page item in the layout pass.
#include <algorithm>
#include <cstring>

#include "page/layout_pass.h"
#include "shell/reader.h"

namespace qv {

namespace {

std::uint32_t AlignmentFlag(std::int16_t alignment) {
  switch (alignment) {
    case 1: return textflag::kCenter;
    case 2: return textflag::kRight;
    default: return textflag::kLeft;
  }
}

FontHandle PainterFont(const Reader& r) { return r.layout.painterHighlight ? r.fonts.bold : r.fonts.body; }

// A piece that opens a line and is followed by more text fills that line
// alone, so it is drawn at once with the line's alignment.
void DrawPieceAtOnce(Reader& r, Surface surface, FontHandle font, const char* text, std::int32_t n) {
  const PageFonts& f = r.fonts;
  r.platform.drawText(surface, font, text, n, {f.cursorX, f.cursorY, r.layout.rightLimit, f.cursorY + f.lineHeight},
                      textflag::kNoPrefix | textflag::kSingleLine | textflag::kVCenter |
                          AlignmentFlag(r.layout.alignment));
}

void LayOutTextRun(Reader& r, Surface surface, const char* text) {
  Layout& layout = r.layout;
  PageFonts& f = r.fonts;
  std::int32_t rem = static_cast<std::int32_t>(std::strlen(text));
  while (rem > 0) {
    if (PendingLineFull(layout)) MakeRoomOnLine(r, surface);
    FontHandle font = PainterFont(r);
    std::int32_t room = layout.rightLimit - f.cursorX;
    FitResult fit = FitText(r, font, text, room);
    if (fit.length == 0) {
      if (f.cursorX != layout.leftMargin) {
        EndLine(r, surface, f.lineHeight + 1);  // the word goes to the next line
        continue;
      }
      // Not even a whole line holds the word: cut it at the right limit
      // rather than trying the next line for ever.
      fit = CutOverlongWord(r, font, text, rem, room);
    }
    bool opensLine = f.cursorX == layout.leftMargin && fit.length < rem;
    if (!opensLine && fit.length + 1 > LineTextFree(layout)) {
      if (layout.pendingCount > 0) {
        MakeRoomOnLine(r, surface);
        continue;
      }
      fit = CutForLineText(r, font, text, fit.length);
      opensLine = f.cursorX == layout.leftMargin;
    }
    if (opensLine) {
      DrawPieceAtOnce(r, surface, font, text, fit.length);
    } else {
      AppendPendingText(r, text, fit.length, fit.width);
    }
    text += fit.length;
    rem -= fit.length;
    if (rem == 0) {
      f.cursorX += fit.width;  // the line stays open for what follows
      return;
    }
    EndLine(r, surface, f.lineHeight + 1);
  }
}

void LayOutHighlight(Reader& r, Surface surface, bool on) {
  r.layout.painterHighlight = on;
  if (PendingLineFull(r.layout)) MakeRoomOnLine(r, surface);
  if (r.layout.pendingCount > 0) {
    AppendPendingEntry(r, on ? kHighlightOn : kHighlightOff, 0, 0);
  } else {
    r.layout.lineHighlight = on;
  }
}

// Tab stops count from the client area's left edge, not from the margin; a
// tab that would reach the right limit does nothing.
void LayOutTab(Reader& r, Surface surface) {
  std::int32_t tabWidth = r.fonts.tabWidth;
  if (tabWidth <= 0) return;  // no stops to advance to
  auto step = [&] { return tabWidth - r.fonts.cursorX % tabWidth; };
  if (r.fonts.cursorX + step() >= r.layout.rightLimit) return;
  if (PendingLineFull(r.layout)) {
    MakeRoomOnLine(r, surface);
    if (r.fonts.cursorX + step() >= r.layout.rightLimit) return;
  }
  std::int32_t width = step();
  AppendPendingEntry(r, kTab, 0, width);
  r.fonts.cursorX += width;
}

void LayOutTitle(Reader& r, Surface surface, const char* text) {
  PageFonts& f = r.fonts;
  FitResult fit = FitText(r, f.bold, text, r.layout.rightLimit);  // the rest of the title is not shown
  Rect band{0, f.cursorY, r.view.textArea.width(), f.cursorY + f.lineHeight};
  r.platform.drawText(surface, f.bold, text, fit.length, band,
                      textflag::kNoPrefix | textflag::kSingleLine | textflag::kCenter);
  if (r.nav.scrollOffset == 0) r.platform.invertRect(surface, band);  // light on dark, unscrolled only
  f.cursorY += f.lineHeight;
  f.lineHeight = f.baseLineHeight;
  f.cursorX = r.layout.leftMargin;
  r.layout.lineStart = r.layout.leftMargin;
}

void LayOutPicture(Reader& r, Surface surface, std::int16_t bitmapId, bool keepOnLine) {
  PageFonts& f = r.fonts;
  Size size;
  BitmapHandle bitmap = r.platform.loadBitmap(bitmapId);
  bool measured = bitmap != 0 && r.platform.bitmapSize(bitmap, &size);
  if (bitmap != 0) r.platform.deleteBitmap(bitmap);
  if (!measured) size = {r.layout.rightLimit, 0};  // takes a line of its own, adds no height

  if (size.cx > r.layout.rightLimit - f.cursorX) EndLine(r, surface, f.lineHeight);
  if (PendingLineFull(r.layout)) MakeRoomOnLine(r, surface);
  AppendPendingEntry(r, kPicture, bitmapId, size.cx);
  f.lineHeight = std::max(f.lineHeight, size.cy);
  f.cursorX += size.cx;
  if (!keepOnLine) EndLine(r, surface, f.lineHeight);
}

void LayOutControl(Reader& r, Surface surface, std::int32_t kind, std::int16_t index) {
  std::int32_t width = 0, height = 0;
  bool picture = false;
  if (kind == kEntryBox) {
    if (index < 0 || index >= r.page.entryCount) return;
    width = r.page.entries[index].width;
    height = r.page.entries[index].height;
  } else {
    if (index < 0 || index >= r.page.buttonCount) return;
    width = r.page.buttons[index].width;
    height = r.page.buttons[index].height;
    picture = r.page.buttons[index].bitmap != 0;
  }
  PageFonts& f = r.fonts;
  if (r.layout.rightLimit - f.cursorX < width) EndLine(r, surface, f.lineHeight);
  if (PendingLineFull(r.layout)) MakeRoomOnLine(r, surface);
  AppendPendingEntry(r, kind, index, width);
  f.lineHeight = std::max(f.lineHeight, height);
  f.cursorX += width + (picture ? 0 : 2);
}

}  // namespace

void LayOutItem(Reader& r, Surface surface, const PageItem& item) {
  PageFonts& f = r.fonts;
  switch (item.kind) {
    case kTextRun: LayOutTextRun(r, surface, r.page.buffer + item.text); break;
    case kAlignLeft:
    case kAlignCenter:
    case kAlignRight: r.layout.alignment = static_cast<std::int16_t>(item.kind - kAlignLeft); break;
    case kHighlightOn: LayOutHighlight(r, surface, true); break;
    case kHighlightOff: LayOutHighlight(r, surface, false); break;
    case kLineBreak: EndLine(r, surface, f.lineHeight); break;
    case kParagraphBreak: EndLine(r, surface, 2 * f.lineHeight); break;
    case kTab: LayOutTab(r, surface); break;
    case kTitleRun: LayOutTitle(r, surface, r.page.buffer + item.text); break;
    case kPicture: LayOutPicture(r, surface, item.argument, item.keepOnLine != 0); break;
    case kEntryBox:
    case kButton: LayOutControl(r, surface, item.kind, item.argument); break;
    default: break;  // kinds nothing creates
  }
}

}  // namespace qv
