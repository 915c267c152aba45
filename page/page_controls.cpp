// The page's controls: entry boxes, text and picture buttons, a control the
// caller made, their tables, their removal, and the entry boxes' key filter.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "page/item_list.h"
#include "page/page.h"
#include "page/page_view.h"

namespace qv {

namespace {

std::int16_t Narrow(std::int32_t value) { return static_cast<std::int16_t>(value); }

// Every page control starts at x 0 and the cursor's y; the layout moves it.
ControlHandle CreatePageControl(PageView& pv, ControlClass cls, std::uint32_t controlStyle, const char* text,
                                std::int32_t id, Size size) {
  ControlSpec spec;
  spec.cls = cls;
  spec.style = controlStyle;
  spec.text = text;
  spec.id = id;
  spec.x = 0;
  spec.y = pv.fonts.cursorY;
  spec.width = size.cx;
  spec.height = size.cy;
  return pv.platform.createControl(spec);
}

// A new control stays hidden until the layout places and shows it.
void HideNewControl(PageView& pv, ControlHandle control) {
  if (control != 0) pv.platform.showControl(control, false);
}

void AppendControlItem(PageView& pv, std::int32_t kind, std::int16_t index) {
  PageItem* item = AppendItem(pv.page, kind);
  if (item != nullptr) item->argument = index;
}

bool ButtonTableFull(const Page& page) {
  return page.buttonCount >= kButtonCapacity || ItemListFull(page);
}

// Fills the next button record (the label, if any, is already in it),
// appends its Button item and counts it.
std::int16_t RecordButton(PageView& pv, ControlHandle control, BitmapHandle bitmap, Size size, std::int32_t x,
                          std::int32_t y, std::int32_t labelLength) {
  Page& page = pv.page;
  std::int16_t n = page.buttonCount;
  ButtonRecord& button = page.buttons[n];
  button.width = Narrow(size.cx);
  button.height = Narrow(size.cy);
  button.x = x;
  button.y = Narrow(y);
  button.labelLength = Narrow(labelLength);
  button.highlight = page.buildHighlight ? 1 : 0;
  button.bitmap = bitmap;
  button.control = control;
  AppendControlItem(pv, kButton, n);
  page.buttonCount = Narrow(n + 1);
  return n;
}

}  // namespace

std::int16_t AddEntryBox(PageView& pv, std::int16_t maxLength) {
  Page& page = pv.page;
  std::int16_t n = page.entryCount;
  std::int32_t id = kEntryBoxIdBase + n;
  // A box that does not fit the tables is dropped; its id then names no control.
  if (n >= kEntryBoxCapacity || ItemListFull(page)) return Narrow(id);

  Size size;
  size.cx = std::min(2 * maxLength * pv.fonts.aveCharWidth + 2, pv.view.textArea.width());
  size.cy = static_cast<std::int32_t>(pv.fonts.baseLineHeight * 1.5);
  ControlHandle control = CreatePageControl(
      pv, ControlClass::Edit,
      style::kChild | style::kVisible | style::kBorder | style::kAutoHScroll | style::kNoHideSel, "", id, size);
  if (control != 0) {
    HideNewControl(pv, control);
    pv.platform.limitText(control, maxLength);
  } else {
    pv.platform.messageBox("Null Edit Box", "Bad Edit Box", MessageBoxStyle::Ok, false);
  }

  EntryBoxRecord& box = page.entries[n];
  box = EntryBoxRecord{};
  box.width = Narrow(size.cx);
  box.height = Narrow(size.cy);
  box.x = 0;
  box.y = Narrow(pv.fonts.cursorY);
  box.maxLength = maxLength;
  box.control = control;
  AppendControlItem(pv, kEntryBox, n);
  page.entryCount = Narrow(n + 1);
  return Narrow(id);
}

std::int16_t AddButton(PageView& pv, const char* label, std::int32_t id) {
  Page& page = pv.page;
  std::int16_t n = page.buttonCount;
  if (id == kNoControlId) id = kPageButtonIdBase + n;
  if (ButtonTableFull(page)) return Narrow(id);

  ButtonRecord& button = page.buttons[n];
  button = ButtonRecord{};
  std::size_t length = 0;
  while (length < kButtonLabelSize - 1 && label[length] != '\0') ++length;
  std::memcpy(button.label, label, length);
  button.label[length] = '\0';
  std::int32_t len = static_cast<std::int32_t>(length);

  // The reader's own buttons are labelled in bold by the system; owner-drawn
  // ones in the font their highlight chooses.
  bool ownerDrawn = id >= kPageButtonIdBase;
  FontHandle font = page.buildHighlight || !ownerDrawn ? pv.fonts.bold : pv.fonts.body;
  Size extent = pv.platform.measureText(font, button.label, len);
  Size size{std::max(extent.cx, 3 * len) + 12, extent.cy + 4};

  ControlHandle control =
      ownerDrawn ? CreatePageControl(pv, ControlClass::Button,
                                     style::kChild | style::kVisible | style::kBorder | style::kOwnerDraw, "", id, size)
                 : CreatePageControl(pv, ControlClass::Button, style::kChild | style::kVisible | style::kDefPushButton,
                                     button.label, id, size);
  if (control != 0) {
    HideNewControl(pv, control);
  } else {
    // The reader cannot go on without its buttons: it closes as at a normal exit.
    char caption[24];
    std::snprintf(caption, sizeof caption, " Error %x", pv.platform.lastError());
    pv.platform.messageBox("Could not create button", caption, MessageBoxStyle::Ok, false);
    pv.platform.postMessage(WindowMessage::Close, 0);
  }
  RecordButton(pv, control, 0, size, 0, pv.fonts.cursorY, len);
  return Narrow(id);
}

std::int16_t AddPictureButton(PageView& pv, std::int16_t picture) {
  Page& page = pv.page;
  std::int16_t n = page.buttonCount;
  std::int32_t id = kPageButtonIdBase + n;
  if (ButtonTableFull(page)) return Narrow(id);

  BitmapHandle bitmap = pv.platform.loadBitmap(PictureBitmapId(pv.book, picture));
  Size size;
  if (bitmap == 0 || !pv.platform.bitmapSize(bitmap, &size)) {
    // No picture to size it by: as wide as the text between the margins, one line high.
    size = {pv.view.textArea.width() - 24, pv.fonts.baseLineHeight};
  }
  // Shown at once, and a failure goes unreported.
  ControlHandle control =
      CreatePageControl(pv, ControlClass::Button, style::kChild | style::kVisible | style::kOwnerDraw, "", id, size);
  page.buttons[n] = ButtonRecord{};
  RecordButton(pv, control, bitmap, size, 0, pv.fonts.cursorY, 0);
  return Narrow(id);
}

std::int16_t AddOwnControl(PageView& pv, ControlHandle control, std::int16_t width, std::int16_t height, std::int32_t x,
                           std::int16_t y) {
  if (ButtonTableFull(pv.page)) return -1;
  pv.page.buttons[pv.page.buttonCount] = ButtonRecord{};
  return RecordButton(pv, control, 0, {width, height}, x, y, 0);
}

void ClearPage(PageView& pv) {
  Page& page = pv.page;
  for (std::int16_t i = 0; i < page.buttonCount; ++i) {
    ButtonRecord& button = page.buttons[i];
    if (button.control != 0) pv.platform.destroyControl(button.control);
    button.control = 0;
    if (button.bitmap != 0) pv.platform.deleteBitmap(button.bitmap);
    button.bitmap = 0;
  }
  for (std::int16_t i = 0; i < page.entryCount; ++i) {
    EntryBoxRecord& box = page.entries[i];
    if (box.control != 0) pv.platform.destroyControl(box.control);
    box.control = 0;
  }
  page.buttonCount = 0;
  page.entryCount = 0;
  page.itemCount = 0;
  page.used = 0;
}

bool EntryBoxKey(PageView& pv, std::int32_t controlId, std::int32_t virtualKey) {
  switch (virtualKey) {
    case vk::kTab:
    case vk::kReturn:
      // Sent, not posted: the answer is read before the key returns.
      pv.platform.sendMessage(WindowMessage::Command, (kEntryConfirm << 16) | (controlId & 0xFFFF));
      return true;
    case vk::kUp: pv.platform.sendMessage(WindowMessage::VScroll, scrollcode::kLineUp); return true;
    case vk::kDown: pv.platform.sendMessage(WindowMessage::VScroll, scrollcode::kLineDown); return true;
    default:
      return false;
  }
}

}  // namespace qv
