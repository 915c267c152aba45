/*
 * Stands in for the window system with tables held in memory. A handle is a slot's index plus one,
 * so 0 means none; creating takes the first free slot and deleting releases it for reuse. The
 * core's calls change this state, and pump, click and updateWindow call back into the WindowEvents
 * given to createMainWindow, which therefore has to run before showMainWindow. Posted messages
 * wait for pump, while sent ones are delivered at once.
 */
#include "tests/support/fixed_platform.h"

#include <cstring>

#include "book/book.h"
#include "platform/headless/headless_platform.h"
#include "platform/scroll_info.h"

namespace qv::test {

namespace {
// Two frame edges and the vertical scroll bar, which is taken off the client width whatever the
// scroll state.
constexpr std::int32_t kFrameWidth = 2 * kHeadlessFrame + kHeadlessScrollBar;
constexpr std::int32_t kFrameHeight = 2 * kHeadlessFrame + kHeadlessCaption + kHeadlessMenu;
}  // namespace

FixedPlatform::FixedPlatform(const Book& book, std::int32_t screenWidth, std::int32_t screenHeight)
    : book_(book), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

void FixedPlatform::createMainWindow(const MainWindowSpec& spec, WindowEvents& events) {
  events_ = &events;
  windowExists_ = true;
  // The client size is settled before onCreate, so a handler that asks for it gets the final
  // value. A window smaller than its frame gets a client size of 0, not a negative one.
  client_ = {spec.width - kFrameWidth, spec.height - kFrameHeight};
  if (client_.cx < 0) client_.cx = 0;
  if (client_.cy < 0) client_.cy = 0;
  events.onCreate();
}

// The size is reported before the first paint, so layout can precede drawing. The invalidate call
// is needed because updateWindow paints nothing while the paint mark is clear.
void FixedPlatform::showMainWindow() {
  events_->onSize(client_.cx, client_.cy);
  invalidate();
  updateWindow();
}

// Drains the queue once and returns instead of waiting for more, so the caller keeps control.
std::int32_t FixedPlatform::runMessageLoop() {
  pump();
  return 0;
}

void FixedPlatform::postQuit(std::int32_t) {}

void FixedPlatform::postMessage(WindowMessage message, std::int32_t a) {
  // With 64 messages waiting, a further one is dropped.
  if (postedCount_ < kPostedSlots) posted_[postedCount_++] = {message, a};
}

void FixedPlatform::pump() {
  // The count is read afresh on each turn, so messages posted by a handler are delivered in this
  // same pass. Slots are reused only after the pass, so those messages share the 64 with the ones
  // already delivered.
  for (std::int32_t i = 0; i < postedCount_; ++i) deliver(posted_[i].message, posted_[i].a);
  postedCount_ = 0;
}

void FixedPlatform::deliver(WindowMessage message, std::int32_t a) {
  // A message that DeliverToEvents does not take is treated as Close. The window is marked gone
  // before onDestroy runs, so messages sent from that handler are ignored.
  if (!windowExists_ || events_ == nullptr || DeliverToEvents(*events_, message, a)) return;
  windowExists_ = false;  // Close
  events_->onDestroy();
}

void FixedPlatform::updateWindow() {
  if (!invalid_ || events_ == nullptr) return;
  events_->onPaint();
}

Surface FixedPlatform::beginPaint() {
  // The mark is cleared at the start of painting, so an invalidate made during the paint survives
  // for the next updateWindow.
  invalid_ = false;
  ++paintDepth_;
  ++counts_.paints;
  return 1;
}

// Answers at once, with No to a yes-or-no question and Ok to any other style, so a run never waits
// for a user.
MessageBoxAnswer FixedPlatform::messageBox(const char*, const char*, MessageBoxStyle style, bool) {
  ++counts_.messageBoxes;
  return style == MessageBoxStyle::YesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Ok;
}

FontHandle FixedPlatform::createFont(std::int32_t weight, std::int32_t height) {
  for (int i = 0; i < kFontSlots; ++i) {
    if (fonts_[i].alive) continue;
    fonts_[i] = {true, weight, height};
    return i + 1;
  }
  return 0;
}

void FixedPlatform::deleteFont(FontHandle font) {
  if (font >= 1 && font <= kFontSlots) fonts_[font - 1].alive = false;
}

// Width depends on the character count alone; the text is not read. A dead or unknown font handle
// gets the default font's metrics.
Size FixedPlatform::measureText(FontHandle font, const char*, std::int32_t n) {
  if (font < 1 || font > kFontSlots || !fonts_[font - 1].alive)
    return {n * kHeadlessDefaultCharWidth, kHeadlessDefaultLineHeight};
  const Font& f = fonts_[font - 1];
  return {n * HeadlessPlatform::CharWidth(f.weight, f.height), HeadlessPlatform::CellHeight(f.height)};
}

TextMetrics FixedPlatform::defaultFontMetrics() { return {kHeadlessDefaultLineHeight, kHeadlessDefaultCharWidth}; }

// A resource missing from the book gives 0, as does a full table. Loading the same resource twice
// takes two slots, so each handle is deleted separately.
BitmapHandle FixedPlatform::loadBitmap(std::int32_t resourceId) {
  if (FindBitmap(book_, resourceId) == nullptr) return 0;
  for (int i = 0; i < kBitmapSlots; ++i) {
    if (bitmaps_[i] != 0) continue;
    bitmaps_[i] = resourceId;
    return i + 1;
  }
  return 0;
}

bool FixedPlatform::bitmapSize(BitmapHandle bitmap, Size* size) {
  if (bitmap < 1 || bitmap > kBitmapSlots || bitmaps_[bitmap - 1] == 0) return false;
  const BitmapResource* b = FindBitmap(book_, bitmaps_[bitmap - 1]);
  if (b == nullptr) return false;
  *size = {b->width, b->height};
  return true;
}

void FixedPlatform::deleteBitmap(BitmapHandle bitmap) {
  if (bitmap >= 1 && bitmap <= kBitmapSlots) bitmaps_[bitmap - 1] = 0;
}

FixedPlatform::Control* FixedPlatform::find(ControlHandle control) {
  if (control < 1 || control > kControlSlots || !controls_[control - 1].alive) return nullptr;
  return &controls_[control - 1];
}

ControlHandle FixedPlatform::createControl(const ControlSpec& spec) {
  for (int i = 0; i < kControlSlots; ++i) {
    Control& c = controls_[i];
    if (c.alive) continue;
    // Resetting the slot removes the text, check mark and limit of the control that used it
    // before.
    c = Control{};
    c.alive = true;
    c.spec = spec;
    // The text is copied into the slot below, so the caller's pointer is not kept.
    c.spec.text = "";
    c.rect = {spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
    c.visible = (spec.style & style::kVisible) != 0;
    // At most 255 characters are copied into a zeroed array, which leaves the terminator in place.
    std::strncpy(c.text, spec.text != nullptr ? spec.text : "", kControlTextSize - 1);
    ++counts_.controlsCreated;
    return i + 1;
  }
  return 0;
}

void FixedPlatform::showControl(ControlHandle control, bool show) {
  if (Control* c = find(control)) c->visible = show;
}

void FixedPlatform::moveControl(ControlHandle control, Rect where, bool) {
  if (Control* c = find(control)) c->rect = where;
}

void FixedPlatform::destroyControl(ControlHandle control) {
  if (Control* c = find(control)) c->alive = false;
  // Focus is dropped with the control, so it cannot pass to a later control that reuses the
  // handle.
  if (focus_ == control) focus_ = 0;
}

void FixedPlatform::limitText(ControlHandle control, std::int32_t maxCharacters) {
  // A limit of 20 stays 20, while 1000 becomes 255 to leave room for the terminator.
  if (Control* c = find(control)) c->limit = maxCharacters < kControlTextSize - 1 ? maxCharacters : kControlTextSize - 1;
}

// The buffer needs room for max + 1 bytes, because the terminator follows up to max characters. An
// unknown control yields an empty string.
std::int32_t FixedPlatform::controlText(ControlHandle control, char* buf, std::int32_t max) {
  Control* c = find(control);
  std::int32_t n = 0;
  if (c != nullptr)
    while (n < max && c->text[n] != '\0') {
      buf[n] = c->text[n];
      ++n;
    }
  buf[n] = '\0';
  return n;
}

void FixedPlatform::setCheck(ControlHandle control, bool checked) {
  if (Control* c = find(control)) c->checked = checked;
}

bool FixedPlatform::isChecked(ControlHandle control) {
  Control* c = find(control);
  return c != nullptr && c->checked;
}

void FixedPlatform::setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool) {
  ApplyScrollInfo(scroll_, mask, info);
}

void FixedPlatform::scrollWindow(std::int32_t dy, Rect area) {
  for (Control& c : controls_) {
    // Controls wholly above or below the area stay put. With an area from 0 to 400 and dy of -20,
    // a control at 100 to 122 moves to 80 to 102, and one whose top is 400 does not move.
    if (!c.alive || c.rect.top >= area.bottom || c.rect.bottom <= area.top) continue;
    c.rect.top += dy;
    c.rect.bottom += dy;
  }
  invalid_ = true;
}

void FixedPlatform::osVersion(std::int32_t* major, std::int32_t* minor) {
  *major = 10;
  *minor = 0;
}

void FixedPlatform::click(ControlHandle control) {
  Control* c = find(control);
  if (c == nullptr || events_ == nullptr) return;
  // The check box flips before the command is sent, so the handler reads the new state through
  // isChecked.
  if ((c->spec.style & 0xF) == style::kAutoCheckBox) c->checked = !c->checked;
  events_->onCommand(c->spec.id, 0);
  pump();
}

// Replaces the whole text and cuts it at the control's limit, which is at most 255 and so leaves
// room for the terminator.
void FixedPlatform::typeText(ControlHandle control, const char* text) {
  Control* c = find(control);
  if (c == nullptr) return;
  std::int32_t n = 0;
  while (n < c->limit && text[n] != '\0') {
    c->text[n] = text[n];
    ++n;
  }
  c->text[n] = '\0';
}

void FixedPlatform::drawOwnerDrawnButtons() {
  if (events_ == nullptr) return;
  for (int i = 0; i < kControlSlots; ++i) {
    const Control& c = controls_[i];
    if (!c.alive || !c.visible || (c.spec.style & 0xF) != style::kOwnerDraw) continue;
    // The second argument is 1000 plus the control's handle, so the first slot gives 1001 and each
    // button's number differs. The rectangle starts at 0,0, relative to the button itself.
    events_->onDrawItem(c.spec.id, 1000 + i + 1, {0, 0, c.rect.width(), c.rect.height()});
  }
}

// Hidden controls count too, since only destroying one ends its life here.
std::int32_t FixedPlatform::liveControls() const {
  std::int32_t n = 0;
  for (const Control& c : controls_) n += c.alive ? 1 : 0;
  return n;
}

}  // namespace qv::test
