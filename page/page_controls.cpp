// The page's controls: entry boxes, text and picture buttons, a control the
// caller made, their tables, their removal, and the entry boxes' key filter.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "page/item_list.h"
#include "page/page.h"
#include "shell/reader.h"

namespace qv {

namespace {

std::int16_t Narrow(std::int32_t value) { return static_cast<std::int16_t>(value); }

// Every page control starts at x 0 and the cursor's y; the layout moves it.
ControlHandle CreatePageControl(Reader& r, ControlClass cls, std::uint32_t controlStyle, const char* text,
                                std::int32_t id, Size size) {
  ControlSpec spec;
  spec.cls = cls;
  spec.style = controlStyle;
  spec.text = text;
  spec.id = id;
  spec.x = 0;
  spec.y = r.fonts.cursorY;
  spec.width = size.cx;
  spec.height = size.cy;
  return r.platform.createControl(spec);
}

// A new control stays hidden until the layout places and shows it.
void HideNewControl(Reader& r, ControlHandle control) {
  if (control != 0) r.platform.showControl(control, false);
}

void AppendControlItem(Reader& r, std::int32_t kind, std::int16_t index) {
  PageItem* item = AppendItem(r.page, kind);
  if (item != nullptr) item->argument = index;
}

bool ButtonTableFull(const Page& page) {
  return page.buttonCount >= kButtonCapacity || ItemListFull(page);
}

// Fills the next button record (the label, if any, is already in it),
// appends its Button item and counts it.
std::int16_t RecordButton(Reader& r, ControlHandle control, BitmapHandle bitmap, Size size, std::int32_t x,
                          std::int32_t y, std::int32_t labelLength) {
  Page& page = r.page;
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
  AppendControlItem(r, kButton, n);
  page.buttonCount = Narrow(n + 1);
  return n;
}

}  // namespace

std::int16_t AddEntryBox(Reader& r, std::int16_t maxLength) {
  Page& page = r.page;
  std::int16_t n = page.entryCount;
  std::int32_t id = kEntryBoxIdBase + n;
  // A box that does not fit the tables is dropped; its id then names no control.
  if (n >= kEntryBoxCapacity || ItemListFull(page)) return Narrow(id);

  Size size;
  size.cx = std::min(2 * maxLength * r.fonts.aveCharWidth + 2, r.view.textArea.width());
  size.cy = static_cast<std::int32_t>(r.fonts.baseLineHeight * 1.5);
  ControlHandle control = CreatePageControl(
      r, ControlClass::Edit, style::kChild | style::kVisible | style::kBorder | style::kAutoHScroll | style::kNoHideSel,
      "", id, size);
  if (control != 0) {
    HideNewControl(r, control);
    r.platform.limitText(control, maxLength);
  } else {
    r.platform.messageBox("Null Edit Box", "Bad Edit Box", MessageBoxStyle::Ok, false);
  }

  EntryBoxRecord& box = page.entries[n];
  box = EntryBoxRecord{};
  box.width = Narrow(size.cx);
  box.height = Narrow(size.cy);
  box.x = 0;
  box.y = Narrow(r.fonts.cursorY);
  box.maxLength = maxLength;
  box.control = control;
  AppendControlItem(r, kEntryBox, n);
  page.entryCount = Narrow(n + 1);
  return Narrow(id);
}

std::int16_t AddButton(Reader& r, const char* label, std::int32_t id) {
  Page& page = r.page;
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
  FontHandle font = page.buildHighlight || !ownerDrawn ? r.fonts.bold : r.fonts.body;
  Size extent = r.platform.measureText(font, button.label, len);
  Size size{std::max(extent.cx, 3 * len) + 12, extent.cy + 4};

  ControlHandle control =
      ownerDrawn ? CreatePageControl(r, ControlClass::Button,
                                     style::kChild | style::kVisible | style::kBorder | style::kOwnerDraw, "", id, size)
                 : CreatePageControl(r, ControlClass::Button, style::kChild | style::kVisible | style::kDefPushButton,
                                     button.label, id, size);
  if (control != 0) {
    HideNewControl(r, control);
  } else {
    // The reader cannot go on without its buttons: it closes as at a normal exit.
    char caption[24];
    std::snprintf(caption, sizeof caption, " Error %x", r.platform.lastError());
    r.platform.messageBox("Could not create button", caption, MessageBoxStyle::Ok, false);
    r.platform.postMessage(WindowMessage::Close, 0);
  }
  RecordButton(r, control, 0, size, 0, r.fonts.cursorY, len);
  return Narrow(id);
}

std::int16_t AddPictureButton(Reader& r, std::int16_t picture) {
  Page& page = r.page;
  std::int16_t n = page.buttonCount;
  std::int32_t id = kPageButtonIdBase + n;
  if (ButtonTableFull(page)) return Narrow(id);

  BitmapHandle bitmap = r.platform.loadBitmap(PictureBitmapId(r.book, picture));
  Size size;
  if (bitmap == 0 || !r.platform.bitmapSize(bitmap, &size)) {
    // No picture to size it by: as wide as the text between the margins, one line high.
    size = {r.view.textArea.width() - 24, r.fonts.baseLineHeight};
  }
  // Shown at once, and a failure goes unreported.
  ControlHandle control =
      CreatePageControl(r, ControlClass::Button, style::kChild | style::kVisible | style::kOwnerDraw, "", id, size);
  page.buttons[n] = ButtonRecord{};
  RecordButton(r, control, bitmap, size, 0, r.fonts.cursorY, 0);
  return Narrow(id);
}

std::int16_t AddOwnControl(Reader& r, ControlHandle control, std::int16_t width, std::int16_t height,
                           std::int32_t x, std::int16_t y) {
  if (ButtonTableFull(r.page)) return -1;
  r.page.buttons[r.page.buttonCount] = ButtonRecord{};
  return RecordButton(r, control, 0, {width, height}, x, y, 0);
}

void ClearPage(Reader& r) {
  Page& page = r.page;
  for (std::int16_t i = 0; i < page.buttonCount; ++i) {
    ButtonRecord& button = page.buttons[i];
    if (button.control != 0) r.platform.destroyControl(button.control);
    button.control = 0;
    if (button.bitmap != 0) r.platform.deleteBitmap(button.bitmap);
    button.bitmap = 0;
  }
  for (std::int16_t i = 0; i < page.entryCount; ++i) {
    EntryBoxRecord& box = page.entries[i];
    if (box.control != 0) r.platform.destroyControl(box.control);
    box.control = 0;
  }
  page.buttonCount = 0;
  page.entryCount = 0;
  page.itemCount = 0;
  page.used = 0;
}

bool EntryBoxKey(Reader& r, std::int32_t controlId, std::int32_t virtualKey) {
  switch (virtualKey) {
    case vk::kTab:
    case vk::kReturn:
      // Sent, not posted: the answer is read before the key returns.
      r.platform.sendMessage(WindowMessage::Command, (kEntryConfirm << 16) | (controlId & 0xFFFF));
      return true;
    case vk::kUp:
      r.platform.sendMessage(WindowMessage::VScroll, scrollcode::kLineUp);
      return true;
    case vk::kDown:
      r.platform.sendMessage(WindowMessage::VScroll, scrollcode::kLineDown);
      return true;
    default:
      return false;
  }
}

}  // namespace qv
