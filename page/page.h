// The page item list: what a page is made of, in reading order, with its
// text in the page buffer and its controls in the button and entry-box tables.
#pragma once

#include <cstdint>

#include "page/control_ids.h"
#include "platform/platform.h"

namespace qv {

struct PageView;

enum class Alignment : std::int16_t { Left = 0, Center = 1, Right = 2 };

enum PageItemKind : std::int32_t {
  kTextRun = 1,
  kAlignLeft = 2,
  kAlignCenter = 3,
  kAlignRight = 4,
  kHighlightOn = 5,
  kHighlightOff = 6,
  kParagraphBreak = 8,
  kLineBreak = 9,
  kTab = 10,
  kTitleRun = 12,
  kPicture = 13,
  kEntryBox = 14,
  kButton = 15,
};

inline constexpr int kPageItemCapacity = 400;
inline constexpr int kPageBufferSize = 2552;
inline constexpr int kButtonCapacity = 100;
inline constexpr int kEntryBoxCapacity = 100;
inline constexpr int kButtonLabelSize = 200;  // at most 199 characters

struct PageItem {
  std::int32_t kind = 0;
  std::int16_t argument = 0;  // Picture: bitmap id; EntryBox: entry-box index; Button: button index
  std::uint8_t keepOnLine = 0;
  std::int16_t text = 0;      // TextRun, TitleRun: offset of the text in the page buffer
};

struct ButtonRecord {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::int16_t y = 0;
  std::int32_t x = 0;
  std::int16_t labelLength = 0;
  std::uint8_t highlight = 0;
  BitmapHandle bitmap = 0;
  char label[kButtonLabelSize] = {};
  ControlHandle control = 0;
};

struct EntryBoxRecord {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::int16_t y = 0;
  std::int32_t x = 0;
  std::int16_t maxLength = 0;
  ControlHandle control = 0;
};

struct Page {
  PageItem items[kPageItemCapacity];
  std::int16_t itemCount = 0;
  char buffer[kPageBufferSize] = {};
  std::int16_t used = 0;
  ButtonRecord buttons[kButtonCapacity];
  std::int16_t buttonCount = 0;
  EntryBoxRecord entries[kEntryBoxCapacity];
  std::int16_t entryCount = 0;
  bool buildHighlight = false;  // survives rebuilds
};

void AddText(PageView& pv, const char* text);
void AddTitleText(PageView& pv, const char* text);
std::int32_t AddTextFromBuffer(PageView& pv, char* buffer);
void AddLineBreak(PageView& pv);
void AddParagraphBreak(PageView& pv);
void BeginHighlight(PageView& pv);
void EndHighlight(PageView& pv);
void AddTab(PageView& pv);
// Lines from here on are aligned so (an item of kind kAlignLeft + alignment).
void SetAlignment(PageView& pv, Alignment alignment);
// An alignment as the book writes it: 0 left, 1 centre, 2 right; any other
// number names none and adds nothing.
void SetAlignment(PageView& pv, std::int32_t number);
void AddPicture(PageView& pv, std::int16_t picture, std::uint8_t keepOnLine);
void AddBitmap(PageView& pv, std::int16_t bitmapId);
std::int16_t AddEntryBox(PageView& pv, std::int16_t maxLength);
inline constexpr std::int32_t kNoControlId = -1;
std::int16_t AddButton(PageView& pv, const char* label, std::int32_t id = kNoControlId);
std::int16_t AddPictureButton(PageView& pv, std::int16_t picture);
// Enters a control made by the caller (the sound page's check box) as the
// next button; returns its button index, or -1 when the table is full.
std::int16_t AddOwnControl(PageView& pv, ControlHandle control, std::int16_t width, std::int16_t height, std::int32_t x,
                           std::int16_t y);
void ClearPage(PageView& pv);

// The entry-box key filter: Tab and Enter confirm the box, Up and Down
// scroll the page. true when the key was consumed.
bool EntryBoxKey(PageView& pv, std::int32_t controlId, std::int32_t virtualKey);

}  // namespace qv
