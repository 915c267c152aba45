// The page-building operations that add text, breaks, styles and pictures.
#include <cstring>

#include "book/book.h"
#include "book/message.h"
#include "page/item_list.h"
#include "page/page.h"
#include "page/page_view.h"

namespace qv {

namespace {

// Text joins a last item of the same kind, so that a text handed over in
// pieces wraps as one.
void AppendText(PageView& pv, std::int32_t kind, const char* text) {
  Page& page = pv.page;
  std::size_t length = std::strlen(text);
  std::size_t used = static_cast<std::size_t>(page.used);
  if (used + length >= static_cast<std::size_t>(kPageBufferSize)) {
    ShowMessage(pv.platform, "Page buffer Overflow");
    return;
  }
  auto grown = [&](std::size_t by) { page.used = static_cast<std::int16_t>(used + by); };
  if (page.itemCount > 0 && page.items[page.itemCount - 1].kind == kind && used > 0) {
    std::memcpy(page.buffer + used - 1, text, length + 1);  // over the last item's terminator
    grown(length);
    return;
  }
  PageItem* item = AppendItem(page, kind);
  if (item == nullptr) return;  // a full list has no item for the text
  std::memcpy(page.buffer + used, text, length + 1);
  item->text = static_cast<std::int16_t>(used);
  grown(length + 1);
}

void AppendSimple(PageView& pv, std::int32_t kind) { AppendItem(pv.page, kind); }

}  // namespace

void AddText(PageView& pv, const char* text) { AppendText(pv, kTextRun, text); }

void AddTitleText(PageView& pv, const char* text) { AppendText(pv, kTitleRun, text); }

std::int32_t AddTextFromBuffer(PageView& pv, char* buffer) {
  std::int32_t held = static_cast<std::int32_t>(std::strlen(buffer));
  AddText(pv, buffer);
  buffer[0] = '\0';
  return held;
}

void AddLineBreak(PageView& pv) { AppendSimple(pv, kLineBreak); }

void AddParagraphBreak(PageView& pv) { AppendSimple(pv, kParagraphBreak); }

// The state changes even when the item is dropped: it outlives the page.
void BeginHighlight(PageView& pv) {
  pv.page.buildHighlight = true;
  AppendSimple(pv, kHighlightOn);
}

void EndHighlight(PageView& pv) {
  pv.page.buildHighlight = false;
  AppendSimple(pv, kHighlightOff);
}

void AddTab(PageView& pv) { AppendSimple(pv, kTab); }

void SetAlignment(PageView& pv, Alignment alignment) {
  AppendSimple(pv, kAlignLeft + static_cast<std::int32_t>(alignment));
}

// Any other number would make the item of an unrelated kind (3 a highlight,
// 6 a paragraph break), so it is ignored.
void SetAlignment(PageView& pv, std::int32_t number) {
  switch (number) {
    case 0: SetAlignment(pv, Alignment::Left); return;
    case 1: SetAlignment(pv, Alignment::Center); return;
    case 2: SetAlignment(pv, Alignment::Right); return;
    default: return;
  }
}

void AddBitmap(PageView& pv, std::int16_t bitmapId) {
  PageItem* item = AppendItem(pv.page, kPicture);
  if (item == nullptr) return;
  item->argument = bitmapId;
  item->keepOnLine = 1;
}

void AddPicture(PageView& pv, std::int16_t picture, std::uint8_t keepOnLine) {
  PageItem* item = AppendItem(pv.page, kPicture);
  if (item == nullptr) return;
  item->argument = static_cast<std::int16_t>(PictureBitmapId(pv.book, picture));
  item->keepOnLine = keepOnLine;
}

}  // namespace qv
