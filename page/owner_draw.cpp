// Drawing the page's owner-drawn buttons: hotwords and item buttons.
#include "page/control_bar.h"
#include "shell/reader.h"

namespace qv {

// Every button with an id of 5000 or more is button record id - 5000. The
// item's state (pressed, focused) is not looked at.
void HandleDrawItem(Reader& r, std::int32_t controlId, Surface surface, Rect itemRect) {
  if (controlId < kPageButtonIdBase) return;  // drawn by the system
  std::int32_t n = controlId - kPageButtonIdBase;
  if (n >= r.page.buttonCount) return;
  const ButtonRecord& button = r.page.buttons[n];
  if (button.bitmap != 0) {
    r.platform.drawBitmap(surface, button.bitmap, 0, 0);
    return;
  }
  FontHandle font = button.highlight == 1 ? r.fonts.bold : r.fonts.body;
  r.platform.drawText(surface, font, button.label, button.labelLength, itemRect,
                      textflag::kNoPrefix | textflag::kCenter);
}

}  // namespace qv
