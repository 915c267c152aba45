// The main window, the message loop, posted messages, timers and message boxes.
#include <algorithm>

#include "platform/web/dom.h"
#include "platform/web/web_platform.h"
#include "shell/main_window.h"

namespace qv::web {

WebPlatform::WebPlatform(const Book& book) : book_(book) {}

void WebPlatform::createMainWindow(const MainWindowSpec& spec, WindowEvents& events) {
  spec_ = spec;
  events_ = &events;
  qvw_create_window(spec.caption, spec.width, spec.height, spec.menuTitle);
  for (std::int32_t i = 0; i < spec.menuCount; ++i) qvw_add_menu_item(spec.menu[i].id, spec.menu[i].text);
  std::int32_t size[2] = {};
  qvw_client_size(size);
  client_ = {size[0], size[1]};
  windowExists_ = true;
  creatingWindow_ = true;  // the controls made now are the window's own: the bar
  events.onCreate();
  creatingWindow_ = false;
}

Size WebPlatform::clientSize() { return client_; }

void WebPlatform::showMainWindow() {
  if (!windowExists_) return;
  qvw_show_window();
  events_->onSize(client_.cx, client_.cy);
  invalidate();
  updateWindow();
}

// The viewport is the screen: when it changes (a phone turned, a browser
// window sized), the window takes the size the rule gives for it.
void WebPlatform::resizeToViewport() {
  if (!windowExists_) return;
  MainWindowSize rule = MainWindowSizeFor(qvw_viewport_height());
  qvw_resize_window(rule.width, rule.height);
  std::int32_t size[2] = {};
  qvw_client_size(size);
  if (size[0] == client_.cx && size[1] == client_.cy) return;
  client_ = {size[0], size[1]};
  events_->onSize(client_.cx, client_.cy);
  invalidate();
  updateWindow();
}

std::int32_t WebPlatform::runMessageLoop() {
  std::int32_t event[6];
  while (!quitPosted_) {
    if (qvw_next_event(event) == 0) {
      if (idleWork_ != nullptr) idleWork_(idleContext_);
      qvw_wait_event();
      continue;
    }
    dispatch(event);
  }
  return quitCode_;
}

void WebPlatform::dispatch(const std::int32_t* event) {
  if (!windowExists_ || events_ == nullptr) return;
  switch (event[0]) {
    case kEventClick: {
      Control* control = findControl(event[1]);
      if (control == nullptr) return;  // gone with the page its click was meant for
      // A press with a pointer: the second press of a double click whose
      // first click acted does nothing, wherever the new page put a button.
      bool pressed = event[2] != 0;
      if (pressed && doubleClicks_.dropsPress(static_cast<std::uint32_t>(event[3]), event[4], event[5], {})) return;
      doubleClicks_.acted();
      events_->onCommand(control->id, 0);  // BN_CLICKED
      return;
    }
    case kEventMenu:
      events_->onCommand(event[1], 0);
      return;
    case kEventKey:
      events_->onKeyDown(event[1]);
      return;
    case kEventEntryKey: {
      Control* control = findControl(event[1]);
      if (control == nullptr) return;
      bool taken = events_->onEntryKey(control->id, event[2]);
      if (!taken && event[3] != 0) qvw_entry_default(event[1], event[2], event[4]);
      return;
    }
    case kEventScroll:
      // The reader scrolled the page itself (wheel, touch, the bar, a key
      // the browser handled): the core moves its view there as for a drag
      // of the scroll box, and the page is then put where the core left it.
      scroll_.trackPos = event[1];
      if (event[1] != scroll_.pos) events_->onVScroll(scrollcode::kThumbTrack);
      return;
    case kEventTimer:
      if (Timer* timer = findTimer(event[1]); timer != nullptr && timer->running) events_->onTimer(event[1]);
      return;
    case kEventPosted:
      deliver(static_cast<WindowMessage>(event[1]), event[2]);
      return;
    case kEventResize:
      resizeToViewport();
      return;
    default:
      return;
  }
}

void WebPlatform::postQuit(std::int32_t code) {
  quitPosted_ = true;
  quitCode_ = code;
}

void WebPlatform::deliver(WindowMessage message, std::int32_t a) {
  if (!windowExists_ || events_ == nullptr || DeliverToEvents(*events_, message, a)) return;
  destroyWindow();  // Close
}

void WebPlatform::sendMessage(WindowMessage message, std::int32_t a) { deliver(message, a); }

void WebPlatform::postMessage(WindowMessage message, std::int32_t a) {
  qvw_post(kEventPosted, static_cast<std::int32_t>(message), a);
}

// As DestroyWindow: the timers go with the window, the core hears onDestroy.
void WebPlatform::destroyWindow() {
  if (!windowExists_) return;
  for (Timer& timer : timers_) {
    if (timer.running) qvw_kill_timer(timer.id);
    timer.running = false;
  }
  if (events_ != nullptr) events_->onDestroy();
  windowExists_ = false;
  for (Control& control : controls_) control.handle = 0;
  qvw_destroy_window();
}

void WebPlatform::invalidate() {
  if (!windowExists_) return;
  marked_ = true;
  markedArea_ = {0, 0, client_.cx, client_.cy};
}

void WebPlatform::updateWindow() {
  if (!windowExists_ || events_ == nullptr || !marked_) return;
  events_->onPaint();
}

// A modal box in the page. The module waits for the answer; the events
// that come meanwhile stay queued for the loop, so none of them reaches the
// core while it is in the middle of what asked.
MessageBoxAnswer WebPlatform::messageBox(const char* text, const char* caption, MessageBoxStyle style, bool) {
  bool yesNo = style == MessageBoxStyle::YesNo;
  std::int32_t answer = qvw_message_box(text, caption != nullptr ? caption : "Error", yesNo ? 1 : 0);
  if (!yesNo) return MessageBoxAnswer::Ok;
  return answer == 1 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

std::uint32_t WebPlatform::lastError() { return 0; }  // nothing here fails with a code of its own

WebPlatform::Timer* WebPlatform::findTimer(std::int32_t id) {
  for (Timer& timer : timers_)
    if (timer.id == id) return &timer;
  return nullptr;
}

// Repeating until killed, as SetTimer; a second SetTimer of an id restarts it.
void WebPlatform::setTimer(std::int32_t id, std::int32_t milliseconds) {
  if (!windowExists_) return;
  Timer* timer = findTimer(id);
  if (timer == nullptr) {
    auto free = std::find_if(std::begin(timers_), std::end(timers_), [](const Timer& t) { return !t.running; });
    if (free == std::end(timers_)) return;
    timer = free;
  }
  timer->id = id;
  timer->running = true;
  qvw_set_timer(id, std::max(milliseconds, 0));
}

void WebPlatform::killTimer(std::int32_t id) {
  Timer* timer = findTimer(id);
  if (timer == nullptr || !timer->running) return;
  timer->running = false;
  qvw_kill_timer(id);
}

}  // namespace qv::web
