// The six-button bar under the page, scrolling, the window's size, and the
// drawing of the page's owner-drawn buttons.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

struct PageView;

inline constexpr int kBarButtonCount = 6;
// The buttons' places on the bar, left to right.
enum BarSlot : int { kBarHelp, kBarRestart, kBarInfo, kBarReturn, kBarPrev, kBarNext };
inline constexpr std::int32_t kBarHeight = 25;
inline constexpr std::int32_t kLineStep = 16;

struct BarButton {
  const char* text;
  std::int32_t id;
  std::int32_t image;
  std::int32_t disabledImage;  // 0: none
};
extern const BarButton kBarButtons[kBarButtonCount];

struct ControlBar {
  ControlHandle buttons[kBarButtonCount] = {};
  BitmapHandle images[kBarButtonCount] = {};
  BitmapHandle disabledImages[kBarButtonCount] = {};
};

void CreateControlBar(PageView& pv);
void LayoutControlBar(PageView& pv, std::int32_t width, std::int32_t height);
void UpdateControlBar(PageView& pv, bool rtrnEnabled, bool nextEnabled, bool prevEnabled);
void DestroyControlBar(PageView& pv);  // releases the bar's bitmaps

void HandleSize(PageView& pv, std::int32_t clientWidth, std::int32_t clientHeight);
void HandleSizing(PageView& pv, Rect& proposed);
void HandleVScroll(PageView& pv, std::int32_t code);
bool HandleKeyDown(PageView& pv, std::int32_t virtualKey);  // false: not a scrolling key
void HandleDrawItem(PageView& pv, std::int32_t controlId, Surface surface, Rect itemRect);

}  // namespace qv
