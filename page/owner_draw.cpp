// Drawing the page's owner-drawn buttons: hotwords and item buttons.
#include "page/control_bar.h"
#include "page/page_view.h"

namespace qv {

// Every button with an id of 5000 or more is button record id - 5000. The
// item's state (pressed, focused) is not looked at.
void HandleDrawItem(PageView& pv, std::int32_t controlId, Surface surface, Rect itemRect) {
  if (controlId < kPageButtonIdBase) return;  // drawn by the system
  std::int32_t n = controlId - kPageButtonIdBase;
  if (n >= pv.page.buttonCount) return;
  const ButtonRecord& button = pv.page.buttons[n];
  if (button.bitmap != 0) {
    pv.platform.drawBitmap(surface, button.bitmap, 0, 0);
    return;
  }
  FontHandle font = button.highlight == 1 ? pv.fonts.bold : pv.fonts.body;
  pv.platform.drawText(surface, font, button.label, button.labelLength, itemRect,
                       textflag::kNoPrefix | textflag::kCenter);
}

}  // namespace qv
