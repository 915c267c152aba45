// The child controls: the page's buttons, entry boxes and check box, and the bar.
#include <algorithm>

#include "platform/web/dom.h"
#include "platform/web/web_platform.h"

namespace qv::web {

namespace {

constexpr std::int32_t kNoLimit = 32767;  // EM_LIMITTEXT 0: as much as an edit control takes

ControlKind KindOf(const ControlSpec& spec) {
  if (spec.cls == ControlClass::Edit) return kEntryBox;
  std::uint32_t kind = spec.style & 0xF;
  if (kind == style::kOwnerDraw) return kOwnerDrawButton;
  if (kind == style::kAutoCheckBox) return kCheckBox;
  if (spec.style & style::kBitmap) return kBitmapButton;
  return kPushButton;
}

}  // namespace

WebPlatform::Control* WebPlatform::findControl(ControlHandle control) {
  if (control <= 0) return nullptr;
  Control& c = controls_[(control - 1) % kControlCapacity];
  return c.handle == control ? &c : nullptr;
}

ControlHandle WebPlatform::createControl(const ControlSpec& spec) {
  if (!windowExists_) return 0;
  auto free = std::find_if(std::begin(controls_), std::end(controls_), [](const Control& c) { return c.handle == 0; });
  if (free == std::end(controls_)) return 0;
  // A handle names its slot and the slot's use, so that an event meant for
  // a control that is gone finds nothing rather than the slot's next one.
  auto slot = static_cast<std::int32_t>(free - std::begin(controls_));
  controlGeneration_ = (controlGeneration_ + 1) % 0x7FFF;
  ControlHandle handle = controlGeneration_ * kControlCapacity + slot + 1;
  Control& c = *free;
  c = {};
  c.handle = handle;
  c.id = spec.id;
  c.kind = KindOf(spec);
  c.fixed = creatingWindow_;
  c.bordered = (spec.style & style::kBorder) != 0;
  c.rect = {spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
  std::int32_t y = c.fixed ? spec.y : pageY(spec.y);
  qvw_create_control(handle, c.kind, spec.text != nullptr ? spec.text : "", spec.x, y, spec.width, spec.height,
                     (spec.style & style::kVisible) != 0, c.bordered, c.fixed);
  return handle;
}

// The layout hides a page control that would reach over the bar. Here the
// bar lies over the page, which scrolls under it: a control the layout has
// placed stays in the page, covered by the bar or out of view, so that
// screen readers find every hotword and Tab reaches one below the fold
// (the page scrolls to it, and the layout then shows it itself).
void WebPlatform::showControl(ControlHandle control, bool show) {
  const Control* c = findControl(control);
  if (c == nullptr) return;
  bool placedByLayout = paintDepth_ > 0 && !c->fixed;
  qvw_show_control(control, show || placedByLayout);
}

void WebPlatform::moveControl(ControlHandle control, Rect where, bool) {
  Control* c = findControl(control);
  if (c == nullptr) return;
  if (where.width() != c->rect.width() || where.height() != c->rect.height()) c->drawn = false;
  c->rect = where;
  qvw_move_control(control, where.left, c->fixed ? where.top : pageY(where.top), where.width(), where.height());
}

void WebPlatform::destroyControl(ControlHandle control) {
  Control* c = findControl(control);
  if (c == nullptr) return;
  c->handle = 0;
  qvw_destroy_control(control);
}

void WebPlatform::setFocus(ControlHandle control) {
  if (findControl(control) != nullptr) qvw_focus_control(control);
}

void WebPlatform::limitText(ControlHandle control, std::int32_t maxCharacters) {
  Control* c = findControl(control);
  if (c != nullptr && c->kind == kEntryBox) qvw_limit_text(control, maxCharacters > 0 ? maxCharacters : kNoLimit);
}

std::int32_t WebPlatform::controlText(ControlHandle control, char* buf, std::int32_t max) {
  if (max < 0) return 0;
  std::int32_t n = findControl(control) != nullptr ? qvw_control_text(control, buf, max) : 0;
  buf[n] = '\0';
  return n;
}

void WebPlatform::setCheck(ControlHandle control, bool checked) {
  Control* c = findControl(control);
  if (c != nullptr && c->kind == kCheckBox) qvw_set_check(control, checked);
}

bool WebPlatform::isChecked(ControlHandle control) {
  Control* c = findControl(control);
  return c != nullptr && c->kind == kCheckBox && qvw_is_checked(control) != 0;
}

// A bar button shows only its bitmap; the core swaps in the disabled image.
void WebPlatform::setButtonImage(ControlHandle control, BitmapHandle bitmap) {
  Control* c = findControl(control);
  if (c == nullptr || c->kind != kBitmapButton) return;
  const Bitmap* b = findBitmap(bitmap);
  qvw_set_button_image(control, b != nullptr ? b->resourceId : 0);
}

void WebPlatform::enableControl(ControlHandle control, bool enabled) {
  if (findControl(control) != nullptr) qvw_enable_control(control, enabled);
}

// As Windows paints child controls after their parent: every owner-drawn
// button that is new, or sized anew, has its face drawn by the core.
void WebPlatform::drawPendingItems() {
  for (Control& c : controls_) {
    if (c.handle == 0 || c.kind != kOwnerDrawButton || c.drawn || !windowExists_) continue;
    c.drawn = true;
    std::int32_t frame = c.bordered ? 2 : 0;
    ControlHandle handle = c.handle;
    qvw_begin_drawing(handle);
    events_->onDrawItem(c.id, kItemSurfaceBase + handle, {0, 0, c.rect.width() - frame, c.rect.height() - frame});
    qvw_end_item_paint(handle);
  }
}

}  // namespace qv::web
