// The six picture buttons along the bottom of the client area.
#include "page/control_bar.h"

#include "book/reader_images.h"
#include "page/control_ids.h"
#include "page/page_view.h"

namespace qv {

// The entries must stay in BarSlot order: the index here is also the button's place on the bar and
// the slot UpdateControlBar picks. Only Rtrn, Prev and Next have a disabled image.
const BarButton kBarButtons[kBarButtonCount] = {
    {"?", cmd::kHelp, kBarHelpImage, 0},
    {"Rstrt", cmd::kRestart, kBarRestartImage, 0},
    {"Info", cmd::kInformation, kBarInformationImage, 0},
    {"Rtrn", cmd::kReturn, kBarReturnImage, kBarReturnOffImage},
    {"Prev", cmd::kPrev, kBarPrevImage, kBarPrevOffImage},
    {"Next", cmd::kNext, kBarNextImage, kBarNextOffImage},
};

void CreateControlBar(PageView& pv) {
  Size client = pv.platform.clientSize();
  // At a client width of 640 each button gets 106 pixels, leaving 4 unused at the right until
  // LayoutControlBar runs.
  std::int32_t w = client.cx / kBarButtonCount;
  ControlBar& bar = pv.bar;
  for (int i = 0; i < kBarButtonCount; ++i) {
    const BarButton& b = kBarButtons[i];
    bar.images[i] = pv.platform.loadBitmap(b.image);
    bar.disabledImages[i] = b.disabledImage != 0 ? pv.platform.loadBitmap(b.disabledImage) : 0;
    ControlSpec spec;
    spec.cls = ControlClass::Button;
    spec.style = style::kChild | style::kVisible | style::kBitmap | style::kDefPushButton;
    spec.text = b.text;  // not shown: the button shows its image
    spec.id = b.id;
    spec.x = i * w;
    spec.y = client.cy - kBarHeight;
    spec.width = w;
    spec.height = kBarHeight;
    bar.buttons[i] = pv.platform.createControl(spec);
    if (bar.buttons[i] != 0) pv.platform.setButtonImage(bar.buttons[i], bar.images[i]);
  }
}

// The first five share the width equally; Next takes the remainder.
void LayoutControlBar(PageView& pv, std::int32_t width, std::int32_t height) {
  std::int32_t w = width / kBarButtonCount;
  pv.view.textArea.right = width;
  // The text area ends where the bar begins, whether or not the buttons exist.
  pv.view.textArea.bottom = height - kBarHeight;
  for (int i = 0; i < kBarButtonCount; ++i) {
    if (pv.bar.buttons[i] == 0) continue;
    std::int32_t x = i * w;
    // At width 640, Next runs from 530 to 640, 110 pixels against 106 for the others.
    std::int32_t right = i == kBarButtonCount - 1 ? width : x + w;
    pv.platform.moveControl(pv.bar.buttons[i], {x, height - kBarHeight, right, height}, true);
  }
}

void UpdateControlBar(PageView& pv, bool rtrnEnabled, bool nextEnabled, bool prevEnabled) {
  // The two arrays are parallel, so both must change together. Help, Rstrt and Info stay out: they
  // have no disabled image to switch to.
  const int order[] = {kBarReturn, kBarNext, kBarPrev};
  const bool enabled[] = {rtrnEnabled, nextEnabled, prevEnabled};
  for (int k = 0; k < 3; ++k) {
    int i = order[k];
    ControlHandle button = pv.bar.buttons[i];
    if (button == 0) continue;
    pv.platform.setButtonImage(button, enabled[k] ? pv.bar.images[i] : pv.bar.disabledImages[i]);
    pv.platform.enableControl(button, enabled[k]);
  }
}

void DestroyControlBar(PageView& pv) {
  ControlBar& bar = pv.bar;
  for (int i = 0; i < kBarButtonCount; ++i) {
    if (bar.images[i] != 0) pv.platform.deleteBitmap(bar.images[i]);
    if (bar.disabledImages[i] != 0) pv.platform.deleteBitmap(bar.disabledImages[i]);
    bar.images[i] = 0;
    bar.disabledImages[i] = 0;
    // Clearing the handles makes a second call delete nothing, and layout and update skip buttons
    // whose handle is 0.
    bar.buttons[i] = 0;  // the controls go with the window
  }
}

}  // namespace qv
