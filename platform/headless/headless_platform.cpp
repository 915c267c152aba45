/*
 * Simulates a window system in memory: calls from the program change tables of controls, fonts,
 * bitmaps and timers, and while options_.record is on they also leave text lines in log_. Events
 * go the other way: a simulated user action calls the WindowEvents object and then pump, which
 * delivers what was posted meanwhile. Painting starts from the invalid_ mark: updateWindow calls
 * onPaint, beginPaint clears the mark, endPaint publishes the finished frame, and owner-drawn
 * buttons follow once the outermost paint is over. createMainWindow must come first, since it
 * stores the events object and sets windowExists_, which the user actions that send events test.
 * Handles count up from 1, so 0 can mean none or failure.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "book/book.h"
#include "platform/scroll_info.h"

namespace qv {

namespace {

// A negative n means text ends at its zero byte; otherwise exactly n bytes are taken and text
// needs no terminator. Quotes inside the text are not escaped.
std::string Quote(const char* text, std::int32_t n = -1) {
  std::string s = "\"";
  if (n < 0) n = static_cast<std::int32_t>(std::strlen(text));
  s.append(text, static_cast<size_t>(n));
  s += '"';
  return s;
}

// Four numbers of at most 11 characters and 7 marks make 51, so 64 bytes hold any rectangle. Left
// 5, top 10, right 25, bottom 40 gives "(5,10)-(25,40)".
std::string RectText(Rect r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
  return buf;
}

const char* ClassName(ControlClass cls) { return cls == ControlClass::Button ? "button" : "EDIT"; }

const char* AnswerName(MessageBoxAnswer a) {
  switch (a) {
    case MessageBoxAnswer::Ok: return "OK";
    case MessageBoxAnswer::Yes: return "Yes";
    case MessageBoxAnswer::No: return "No";
  }
  // Reached only by a value outside the three named answers.
  return "?";
}

// The low four bits of a button's style hold its kind as one number, not as separate flags, so
// they are masked out and compared whole. Testing single bits could take one kind for another.
bool IsOwnerDraw(const ControlSpec& spec) {
  return spec.cls == ControlClass::Button && (spec.style & 0xF) == style::kOwnerDraw;
}

bool IsAutoCheckBox(const ControlSpec& spec) {
  return spec.cls == ControlClass::Button && (spec.style & 0xF) == style::kAutoCheckBox;
}

}  // namespace

// The book is kept by reference and read at each bitmap lookup, so it must outlive the platform.
HeadlessPlatform::HeadlessPlatform(const Book& book, HeadlessOptions options)
    : book_(book), options_(options) {
  files_.injectFault(options_.stateFault);
}

// The sign of height does not count. Height -16 gives 16 / 2 = 8 at weight 400 and 9 at weight
// 700; height 0 gives the default width whatever the weight.
std::int32_t HeadlessPlatform::CharWidth(std::int32_t weight, std::int32_t height) {
  std::int32_t h = height < 0 ? -height : height;
  if (h == 0) return kHeadlessDefaultCharWidth;
  return h / 2 + (weight >= 700 ? 1 : 0);
}

std::int32_t HeadlessPlatform::CellHeight(std::int32_t height) {
  std::int32_t h = height < 0 ? -height : height;
  return h == 0 ? kHeadlessDefaultLineHeight : h;
}

// Callers test options_.record first, so that a run without a record does
// not even format its lines.
void HeadlessPlatform::record(const std::string& line) {
  // Tested here as well, so that a caller that does not test first, such as setFocus, still logs
  // nothing when the record is off.
  if (options_.record) log_.push_back(line);
}

// The pointer leads into a map node: creating other controls leaves it valid, destroying this one
// does not. Do not use it after an event call, which may destroy the control.
HeadlessPlatform::Control* HeadlessPlatform::find(ControlHandle control) {
  auto it = controls_.find(control);
  return it == controls_.end() ? nullptr : &it->second;
}

const HeadlessPlatform::Control* HeadlessPlatform::control(ControlHandle control) const {
  auto it = controls_.find(control);
  return it == controls_.end() ? nullptr : &it->second;
}

// Walks in handle order, so if several live controls share an id, the one created first is found.
ControlHandle HeadlessPlatform::findControl(std::int32_t id) const {
  for (const auto& [handle, c] : controls_)
    if (c.spec.id == id) return handle;
  return 0;
}

// A deleted font is still found here, with alive false; only a handle that was never given out
// yields null.
const HeadlessPlatform::Font* HeadlessPlatform::font(FontHandle f) const {
  auto it = fonts_.find(f);
  return it == fonts_.end() ? nullptr : &it->second;
}

std::int32_t HeadlessPlatform::bitmapResource(BitmapHandle bitmap) const {
  auto it = bitmaps_.find(bitmap);
  return it == bitmaps_.end() ? 0 : it->second;
}

std::int32_t HeadlessPlatform::timerMilliseconds(std::int32_t id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second;
}

// --- main window and messages ---

void HeadlessPlatform::createMainWindow(const MainWindowSpec& spec, WindowEvents& events) {
  // The spec, the events object and the client size are all set before onCreate runs, because its
  // handler may already call back for the size or create controls.
  spec_ = spec;
  events_ = &events;
  windowExists_ = true;
  // The frame counts twice, once for each side. A window of 640 by 480 leaves 640 - 6 - 17 = 617
  // by 480 - 6 - 22 - 20 = 432.
  client_ = {spec.width - 2 * kHeadlessFrame - kHeadlessScrollBar,
             spec.height - 2 * kHeadlessFrame - kHeadlessCaption - kHeadlessMenu};
  // A window smaller than its own borders gets an empty client area, not a negative one.
  if (client_.cx < 0) client_.cx = 0;
  if (client_.cy < 0) client_.cy = 0;
  char buf[128];
  std::snprintf(buf, sizeof buf, " at %d,%d size %dx%d client %dx%d", spec.x, spec.y, spec.width,
                spec.height, client_.cx, client_.cy);
  if (options_.record) record("window create class " + Quote(spec.className) + " caption " + Quote(spec.caption) + buf);
  events.onCreate();
}

Size HeadlessPlatform::clientSize() { return client_; }

void HeadlessPlatform::showMainWindow() {
  if (options_.record) record("window show");
  // The size is reported before the first paint, so that the page can be laid out for it.
  if (events_ != nullptr) events_->onSize(client_.cx, client_.cy);
  invalidate();
  updateWindow();
}

// Does not wait for input: it returns as soon as the queue is empty, even if nobody has quit, and
// the code is then still 0.
std::int32_t HeadlessPlatform::runMessageLoop() {
  pump();
  return quitCode_;
}

void HeadlessPlatform::postQuit(std::int32_t code) {
  if (options_.record) record("quit " + std::to_string(code));
  // Only sets a flag. The handler now running finishes, and pump then stops, leaving later
  // messages in the queue.
  quit_ = true;
  quitCode_ = code;
}

void HeadlessPlatform::deliver(WindowMessage message, std::int32_t a) {
  // A true result from DeliverToEvents ends the matter; false leads on to the destruction of the
  // window. Messages that arrive once the window is gone are dropped here.
  if (!windowExists_ || events_ == nullptr || DeliverToEvents(*events_, message, a)) return;
  if (options_.record) record("window destroy");
  controls_.clear();  // the children go with the window
  // Cleared before onDestroy, so that a message sent or a repaint asked for from that handler does
  // not reach a window that no longer exists.
  windowExists_ = false;
  events_->onDestroy();
}

// Runs the handler before returning, ahead of anything still waiting in posted_.
void HeadlessPlatform::sendMessage(WindowMessage message, std::int32_t a) { deliver(message, a); }

void HeadlessPlatform::postMessage(WindowMessage message, std::int32_t a) {
  posted_.emplace_back(message, a);
}

void HeadlessPlatform::pump() {
  while (!posted_.empty() && !quit_) {
    // The message is copied and taken off the queue before delivery, since its handler may post
    // more or pump again. Messages posted by a handler are delivered in this same loop, after
    // those already waiting.
    auto [message, a] = posted_.front();
    posted_.pop_front();
    deliver(message, a);
  }
}

void HeadlessPlatform::invalidate() { invalid_ = true; }

void HeadlessPlatform::updateWindow() {
  // The area stays marked until the paint begins, as on Windows: a modal
  // box shown before that (while the page is built) finds it still marked.
  if (!invalid_ || !windowExists_ || events_ == nullptr) return;
  // The depth counts paints within paints, such as one started by a message box. Only the
  // outermost one goes on to draw the buttons, so they come after the whole page.
  ++paintDepth_;
  events_->onPaint();
  --paintDepth_;
  if (paintDepth_ == 0) drawDirtyItems();
}

// Windows paints an owner-drawn button after its parent, whenever it was
// created, shown or moved.
void HeadlessPlatform::drawDirtyItems() {
  // In handle order, as a walk over every control would go.
  drawing_.swap(toDraw_);
  toDraw_.clear();
  std::sort(drawing_.begin(), drawing_.end());
  for (ControlHandle handle : drawing_) {
    auto it = controls_.find(handle);
    // A control destroyed since it was marked leaves its handle in the list, and it is skipped
    // here.
    if (it == controls_.end() || !it->second.needsDraw) continue;
    Control& c = it->second;
    if (!c.visible || !IsOwnerDraw(c.spec)) {
      toDraw_.push_back(handle);  // still marked: drawn once it shows
      continue;
    }
    // Cleared before the event, so that a handler that moves or shows the button again marks it
    // for the next round.
    c.needsDraw = false;
    events_->onDrawItem(c.spec.id, 1000 + handle, {0, 0, c.rect.width(), c.rect.height()});
  }
}

void HeadlessPlatform::markForDrawing(ControlHandle handle, Control& c) {
  // A handle is added only when the mark goes from false to true, so it stands in the list once
  // however often the control moves before a paint.
  if (!c.needsDraw) toDraw_.push_back(handle);
  c.needsDraw = true;
}

MessageBoxAnswer HeadlessPlatform::messageBox(const char* text, const char* caption, MessageBoxStyle style,
                                              bool ownedByMainWindow) {
  // An OK box keeps the default answer Ok and uses up no queued one. A Yes/No box takes the oldest
  // queued answer first, then asks askYesNo_, and throws if there is neither, before the box is
  // recorded.
  Message m;
  m.text = text;
  m.caption = caption == nullptr ? "(default)" : caption;
  m.style = style;
  if (style == MessageBoxStyle::YesNo) {
    if (!answers_.empty()) {
      m.answer = answers_.front();
      answers_.pop_front();
    } else if (askYesNo_) {
      m.answer = askYesNo_(m.text, m.caption);
    } else {
      throw std::logic_error("a Yes/No box \"" + m.text + "\" appeared and no answer was queued");
    }
  }
  if (options_.record) record(std::string("message ") + (style == MessageBoxStyle::YesNo ? "yes/no " : "ok ") + Quote(text) +
         " caption " + (caption == nullptr ? std::string("(default)") : Quote(caption)) +
         (ownedByMainWindow ? " owned" : "") + " -> " + AnswerName(m.answer));
  messages_.push_back(m);
  // The box's modal loop paints the main window when part of it is marked.
  if (options_.modalLoopPaints && windowExists_ && invalid_ && events_ != nullptr) {
    if (options_.record) record("message loop paint");
    // Raising the depth keeps an updateWindow call made inside this paint from drawing the
    // buttons. They stay marked for a later paint.
    ++paintDepth_;
    events_->onPaint();
    --paintDepth_;
  }
  if (whileBoxOpen_ && !ownedByMainWindow && !inBoxAction_) {
    inBoxAction_ = true;
    WhileBoxOpen action = whileBoxOpen_;  // the action may set another, or none
    // The action gets the local m and not the entry in messages_, so it may clear or add to that
    // list without harm to what it reads.
    action(m);
    inBoxAction_ = false;
  }
  return m.answer;
}

// Changed only by failControlCreations, so the value stays after the failures are used up and
// creations succeed again.
std::uint32_t HeadlessPlatform::lastError() { return lastError_; }

// --- screen, fonts, text ---

std::int32_t HeadlessPlatform::screenHeight() { return options_.screenHeight; }
std::int32_t HeadlessPlatform::logPixelsY() { return options_.logPixelsY; }

FontHandle HeadlessPlatform::createFont(std::int32_t weight, std::int32_t height) {
  FontHandle f = nextFont_++;
  fonts_[f] = {weight, height, true};
  measuredHandle_ = 0;  // a handle measured before it existed
  if (options_.record) record("font create #" + std::to_string(f) + " weight " + std::to_string(weight) + " height " +
         std::to_string(height));
  return f;
}

void HeadlessPlatform::deleteFont(FontHandle f) {
  // The entry stays with alive cleared, so font() can still tell what the font was, while
  // measureText falls back to the default cell.
  auto it = fonts_.find(f);
  if (it != fonts_.end()) it->second.alive = false;
  // Without this, a font measured just before its deletion would go on being measured with its old
  // cell.
  measuredHandle_ = 0;
  if (options_.record) record("font delete #" + std::to_string(f));
}

TextMetrics HeadlessPlatform::defaultFontMetrics() {
  return {kHeadlessDefaultLineHeight, kHeadlessDefaultCharWidth};
}

Size HeadlessPlatform::measureText(FontHandle f, const char* text, std::int32_t n) {
  (void)text;
  // The layout measures at every space, nearly always in the font it measured last.
  if (f != measuredHandle_ || f == 0) {
    auto it = fonts_.find(f);
    const Font* font = it == fonts_.end() || !it->second.alive ? nullptr : &it->second;
    measuredHandle_ = f;
    measuredCell_ = font == nullptr ? Size{kHeadlessDefaultCharWidth, kHeadlessDefaultLineHeight}
                                    : Size{CharWidth(font->weight, font->height), CellHeight(font->height)};
  }
  // Each character has the same width, so only n counts and text is not read. In a font of weight
  // 400 and height -16, 5 characters measure 40 by 16; in an unknown or deleted font, 35 by 16.
  return {n * measuredCell_.cx, measuredCell_.cy};
}

// --- bitmaps ---

BitmapHandle HeadlessPlatform::loadBitmap(std::int32_t resourceId) {
  // A resource the book lacks uses up no handle. One that exists gets a new handle at each load,
  // even if it is loaded already.
  if (FindBitmap(book_, resourceId) == nullptr) return 0;
  BitmapHandle b = nextBitmap_++;
  bitmaps_[b] = resourceId;
  return b;
}

// Fails for a handle never loaded or already deleted, and leaves *size untouched then.
bool HeadlessPlatform::bitmapSize(BitmapHandle bitmap, Size* size) {
  auto it = bitmaps_.find(bitmap);
  if (it == bitmaps_.end()) return false;
  const BitmapResource* res = FindBitmap(book_, it->second);
  if (res == nullptr) return false;
  *size = {res->width, res->height};
  return true;
}

void HeadlessPlatform::deleteBitmap(BitmapHandle bitmap) { bitmaps_.erase(bitmap); }

// --- controls ---

ControlHandle HeadlessPlatform::createControl(const ControlSpec& spec) {
  // Each failure uses up one of the count set by failControlCreations. No handle is spent, so the
  // next control that succeeds gets the number this one would have had.
  if (failingCreations_ > 0) {
    --failingCreations_;
    char failed[96];
    std::snprintf(failed, sizeof failed, "create failed %s id %d error 0x%x", ClassName(spec.cls), spec.id,
                  lastError_);
    if (options_.record) record(failed);
    return 0;
  }
  ControlHandle h = nextControl_++;
  Control& c = controls_[h];
  c.text = spec.text == nullptr ? "" : spec.text;
  c.spec = spec;
  // Copying the spec brought the caller's text pointer along, so it is turned to the control's own
  // copy. Map nodes do not move, so later creations leave it valid.
  c.spec.text = c.text.c_str();
  c.rect = {spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
  c.visible = (spec.style & style::kVisible) != 0;
  // A new control starts out marked, with its handle listed and its flag set together, as
  // markForDrawing expects.
  toDraw_.push_back(h);
  c.needsDraw = true;
  if (options_.record) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "create #%d %s style 0x%08x id %d text ", h, ClassName(spec.cls), spec.style,
                  spec.id);
    record(buf + Quote(c.text.c_str()) + " at " + RectText(c.rect));
  }
  return h;
}

void HeadlessPlatform::showControl(ControlHandle control, bool show) {
  Control* c = find(control);
  if (c == nullptr) return;
  // Compared before visible is overwritten: only a real change asks for a redraw, though a
  // repeated call is still recorded.
  if (c->visible != show) markForDrawing(control, *c);
  c->visible = show;
  if (options_.record) record((show ? "show #" : "hide #") + std::to_string(control));
}

void HeadlessPlatform::moveControl(ControlHandle control, Rect where, bool repaint) {
  Control* c = find(control);
  if (c == nullptr) return;
  c->rect = where;
  // Marked even when the rectangle is the same as before.
  markForDrawing(control, *c);
  if (options_.record) record("move #" + std::to_string(control) + " to " + RectText(where) + (repaint ? " repaint" : ""));
}

void HeadlessPlatform::destroyControl(ControlHandle control) {
  Control* c = find(control);
  if (c == nullptr) return;
  // Gone from the table, so that a long session does not walk every control
  // it ever made; handles are never given out again.
  controls_.erase(control);
  // Otherwise focus() would go on naming a control that is gone.
  if (focus_ == control) focus_ = 0;
  if (options_.record) record("destroy #" + std::to_string(control));
}

void HeadlessPlatform::setFocus(ControlHandle control) {
  if (find(control) == nullptr) return;
  // Only a change of focus leaves a line; setting it again where it already is stays silent.
  if (focus_ != control) record("focus #" + std::to_string(control));
  focus_ = control;
}

void HeadlessPlatform::limitText(ControlHandle control, std::int32_t maxCharacters) {
  Control* c = find(control);
  if (c == nullptr) return;
  // Applies to text typed later; what the control already holds is not cut.
  c->limit = maxCharacters;
  if (options_.record) record("limit #" + std::to_string(control) + " to " + std::to_string(maxCharacters));
}

std::int32_t HeadlessPlatform::controlText(ControlHandle control, char* buf, std::int32_t max) {
  Control* c = find(control);
  std::int32_t n = 0;
  if (c != nullptr && max > 0) {
    // The buffer must have room for max characters and the closing zero, max + 1 bytes in all.
    // "north" with max 3 gives "nor" and returns 3; an unknown control gives an empty string and
    // 0.
    n = static_cast<std::int32_t>(c->text.size());
    if (n > max) n = max;
    std::memcpy(buf, c->text.data(), static_cast<size_t>(n));
  }
  if (max >= 0) buf[n] = '\0';
  return n;
}

void HeadlessPlatform::setCheck(ControlHandle control, bool checked) {
  Control* c = find(control);
  if (c == nullptr) return;
  c->checked = checked;
  if (options_.record) record("check #" + std::to_string(control) + (checked ? " on" : " off"));
}

bool HeadlessPlatform::isChecked(ControlHandle control) {
  Control* c = find(control);
  return c != nullptr && c->checked;
}

void HeadlessPlatform::setButtonImage(ControlHandle control, BitmapHandle bitmap) {
  Control* c = find(control);
  if (c == nullptr) return;
  c->image = bitmap;
  // Looked up only for the record, which names the resource and not the handle. A bitmap that is
  // not loaded is still stored as the image and recorded as "none".
  auto it = bitmaps_.find(bitmap);
  if (options_.record) record("image #" + std::to_string(control) + " bitmap " +
         (it == bitmaps_.end() ? std::string("none") : std::to_string(it->second)));
}

void HeadlessPlatform::enableControl(ControlHandle control, bool enabled) {
  Control* c = find(control);
  if (c == nullptr) return;
  c->enabled = enabled;
  if (options_.record) record((enabled ? "enable #" : "disable #") + std::to_string(control));
}

// --- painting ---

Surface HeadlessPlatform::beginPaint() {
  ++paintCount_;
  // From here on the area counts as painted, so an invalidate call made during the paint asks for
  // another one.
  invalid_ = false;
  frame_.clear();
  if (options_.record) record("paint begin");
  return kPageSurface;
}

void HeadlessPlatform::endPaint(Surface) {
  // The frame is published only when complete; until then lastFrame() shows the previous paint.
  if (options_.record) lastFrame_ = frame_;
  if (options_.record) record("paint end");
}

void HeadlessPlatform::drawText(Surface surface, FontHandle f, const char* text, std::int32_t n, Rect rect,
                                std::uint32_t flags) {
  if (!options_.record) return;
  // Only the page's own output goes into the frame. What owner-drawn buttons draw on their
  // surfaces appears in the log alone.
  if (surface == kPageSurface) {
    Drawing d;
    d.kind = Drawing::Text;
    d.font = f;
    d.text.assign(text, static_cast<size_t>(n < 0 ? 0 : n));
    d.rect = rect;
    d.flags = flags;
    frame_.push_back(d);
  }
  char buf[96];
  std::snprintf(buf, sizeof buf, "text @%d font #%d flags 0x%x in ", surface, f, flags);
  if (options_.record) record(buf + RectText(rect) + " " + Quote(text, n));
}

void HeadlessPlatform::invertRect(Surface surface, Rect rect) {
  if (options_.record && surface == kPageSurface) {
    Drawing d;
    d.kind = Drawing::Invert;
    d.rect = rect;
    frame_.push_back(d);
  }
  if (options_.record) record("invert @" + std::to_string(surface) + " " + RectText(rect));
}

void HeadlessPlatform::drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) {
  auto it = bitmaps_.find(bitmap);
  if (options_.record && surface == kPageSurface) {
    Drawing d;
    d.kind = Drawing::Bitmap;
    d.resourceId = it == bitmaps_.end() ? 0 : it->second;
    Size size;
    // A bitmap whose size cannot be found keeps its place as an empty rectangle at (x, y), so the
    // attempt still shows in the frame.
    if (bitmapSize(bitmap, &size)) d.rect = {x, y, x + size.cx, y + size.cy};
    else d.rect = {x, y, x, y};
    frame_.push_back(d);
  }
  if (options_.record) record("bitmap @" + std::to_string(surface) + " " +
         (it == bitmaps_.end() ? std::string("none") : std::to_string(it->second)) + " at " +
         std::to_string(x) + "," + std::to_string(y));
}

// --- scroll bar ---

void HeadlessPlatform::setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) {
  // The new values are merged into scroll_ first, so the line below shows the bar as it now
  // stands, along with the mask that was given.
  ApplyScrollInfo(scroll_, mask, info);
  if (!options_.record) return;
  char buf[128];
  std::snprintf(buf, sizeof buf, "scroll set mask 0x%x min %d max %d page %d pos %d%s", mask, scroll_.min,
                scroll_.max, scroll_.page, scroll_.pos, redraw ? " redraw" : "");
  record(buf);
}

ScrollInfo HeadlessPlatform::scrollInfo() { return scroll_; }

void HeadlessPlatform::scrollWindow(std::int32_t dy, Rect area) {
  for (auto& [handle, c] : controls_) {
    // Edges that only touch do not overlap. With an area from 0 to 100 down, a control at 100 to
    // 120 stays, while one at 90 to 110 moves as a whole, and dy -20 puts it at 70 to 90.
    bool inside = c.rect.top < area.bottom && c.rect.bottom > area.top && c.rect.left < area.right &&
                  c.rect.right > area.left;
    if (!inside) continue;
    c.rect.top += dy;
    c.rect.bottom += dy;
    markForDrawing(handle, c);
  }
  // The whole client area is marked, not just the strip laid bare, and no paint happens until
  // updateWindow or a message box runs one.
  invalid_ = true;
  if (options_.record) record("scroll window by " + std::to_string(dy) + " in " + RectText(area));
}

// --- timer, sound, system ---

void HeadlessPlatform::setTimer(std::int32_t id, std::int32_t milliseconds) {
  // Setting an id again replaces its interval. No time passes by itself here: a timer fires only
  // through fireTimer.
  timers_[id] = milliseconds;
  if (options_.record) record("timer set " + std::to_string(id) + " " + std::to_string(milliseconds) + " ms");
}

void HeadlessPlatform::killTimer(std::int32_t id) {
  timers_.erase(id);
  if (options_.record) record("timer kill " + std::to_string(id));
}

void HeadlessPlatform::playSound(const char* name) {
  std::string line = std::string("play ") + name;
  // Sounds are kept in a list of their own besides the log, so each can be read and cleared apart
  // from the other.
  if (options_.record) sounds_.push_back(line);
  if (options_.record) record("sound " + line);
}

void HeadlessPlatform::stopSound() {
  if (options_.record) sounds_.push_back("stop");
  if (options_.record) record("sound stop");
}

std::uint32_t HeadlessPlatform::tickCount() { return options_.tickCount; }

void HeadlessPlatform::osVersion(std::int32_t* major, std::int32_t* minor) {
  *major = options_.osMajor;
  *minor = options_.osMinor;
}

// --- state file ---

bool HeadlessPlatform::fileExists(const char* name) { return files_.exists(name); }
FileHandle HeadlessPlatform::openExclusive(const char* name, bool createNew) {
  FileHandle f = files_.open(name, createNew);
  if (options_.record) record(std::string("file open ") + Quote(name) + (createNew ? " create" : " existing") +
         (f == 0 ? std::string(" failed: ") + files_.problem() : std::string()));
  return f;
}
std::int32_t HeadlessPlatform::readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  return files_.read(file, buf, n);
}
bool HeadlessPlatform::seekToStart(FileHandle file) {
  // The simulated failure is tested first, so the file is not touched and its position stays where
  // it was.
  bool moved = !options_.failStateSeek && files_.seekToStart(file);
  if (options_.record) record(moved ? "file seek to start" : "file seek to start failed");
  return moved;
}
// Recorded once it is done, with what became of it.
bool HeadlessPlatform::writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  bool written = files_.write(file, buf, n);
  if (options_.record)
    record("file write " + std::to_string(n) + " bytes" + (written ? "" : std::string(" failed: ") + files_.problem()));
  return written;
}
void HeadlessPlatform::closeFile(FileHandle file) {
  if (options_.record) record("file close");
  files_.close(file);
}
const char* HeadlessPlatform::fileProblem() { return files_.problem(); }
void HeadlessPlatform::keepDiscardedCopy(FileHandle file) {
  // The copy is made before the record is tested, because it is wanted whether or not anything is
  // logged.
  std::string kept = files_.keepCopy(file);
  if (!options_.record) return;
  record(kept.empty() ? std::string("file copy failed: ") + files_.problem() : "file copy kept as " + Quote(kept.c_str()));
}
bool HeadlessPlatform::bringRunningCopyForward(const char* className) {
  if (!options_.runningCopyFound) return false;  // no other copy's window to find
  if (options_.record) record(std::string("bring running copy forward class ") + Quote(className));
  return true;
}

// --- the simulated user ---

void HeadlessPlatform::click(ControlHandle handle) {
  Control* c = find(handle);
  // Events are sent without a null test here and in the other user actions, because windowExists_
  // is true only after createMainWindow has stored the events object.
  if (c == nullptr || !c->enabled || !windowExists_) return;
  // The box toggles before the command is sent, so that a handler that calls isChecked sees the
  // new state. The control is not used after that call, which may destroy it.
  if (IsAutoCheckBox(c->spec)) {
    c->checked = !c->checked;
    if (options_.record) record("check #" + std::to_string(handle) + (c->checked ? " on" : " off"));
  }
  events_->onCommand(c->spec.id, 0);  // BN_CLICKED
  pump();
}

void HeadlessPlatform::typeText(ControlHandle handle, const char* text) {
  Control* c = find(handle);
  if (c == nullptr) return;
  c->text = text;
  // Text over the limit loses its end: with a limit of 3, "north" becomes "nor". No event is sent
  // for typing.
  if (static_cast<std::int32_t>(c->text.size()) > c->limit) c->text.resize(static_cast<size_t>(c->limit));
  if (options_.record) record("type #" + std::to_string(handle) + " " + Quote(c->text.c_str()));
}

bool HeadlessPlatform::pressEntryKey(ControlHandle handle, std::int32_t virtualKey) {
  Control* c = find(handle);
  if (c == nullptr || !windowExists_) return false;
  // The result is saved before the posted messages run, so it tells about this key alone, whatever
  // they do afterwards.
  bool consumed = events_->onEntryKey(c->spec.id, virtualKey);
  pump();
  return consumed;
}

void HeadlessPlatform::pressKey(std::int32_t virtualKey) {
  if (!windowExists_) return;
  events_->onKeyDown(virtualKey);
  pump();
}

void HeadlessPlatform::useScrollBar(std::int32_t scrollCode) {
  if (!windowExists_) return;
  events_->onVScroll(scrollCode);
  // Tested again because the first event may have destroyed the window.
  if (windowExists_) events_->onVScroll(scrollcode::kEndScroll);
  pump();
}

bool HeadlessPlatform::fireTimer() {
  if (timers_.empty() || !windowExists_) return false;
  // Fires the timer with the lowest id. It stays set and can fire again until killTimer removes
  // it.
  events_->onTimer(timers_.begin()->first);
  pump();
  return true;
}

void HeadlessPlatform::resizeClient(std::int32_t width, std::int32_t height) {
  if (!windowExists_) return;
  client_ = {width, height};
  // The reverse of the sum in createMainWindow, so that windowSpec() matches the client size: 617
  // wide gives 617 + 6 + 17 = 640.
  spec_.width = width + 2 * kHeadlessFrame + kHeadlessScrollBar;
  spec_.height = height + 2 * kHeadlessFrame + kHeadlessCaption + kHeadlessMenu;
  if (options_.record) record("window size client " + std::to_string(width) + "x" + std::to_string(height));
  // As when the window is first shown, the new size is reported before the repaint, so that the
  // page is drawn in its new layout.
  events_->onSize(width, height);
  invalidate();
  updateWindow();
  pump();
}

void HeadlessPlatform::sizeWindow(Rect proposed) {
  if (!windowExists_) return;
  events_->onSizing(proposed);
  // The borders are taken off after the onSizing call, and resizeClient adds them again for spec_.
  // A rectangle of 640 by 480 makes a client area of 617 by 432.
  resizeClient(proposed.width() - 2 * kHeadlessFrame - kHeadlessScrollBar,
               proposed.height() - 2 * kHeadlessFrame - kHeadlessCaption - kHeadlessMenu);
}

void HeadlessPlatform::chooseMenu(std::int32_t id) {
  if (!windowExists_) return;
  events_->onCommand(id, 0);
  pump();
}

void HeadlessPlatform::closeWindow() {
  if (!windowExists_) return;
  // The handler may keep the window open. If it is destroyed, pump still empties the queue, unless
  // quit is set, and deliver drops each message.
  deliver(WindowMessage::Close, 0);
  pump();
}

void HeadlessPlatform::queueAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }

void HeadlessPlatform::failControlCreations(std::int32_t count, std::uint32_t error) {
  // Replaces any count left from an earlier call and does not add to it; 0 ends the failures.
  failingCreations_ = count;
  lastError_ = error;
}

}  // namespace qv
