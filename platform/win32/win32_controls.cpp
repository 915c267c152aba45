// The main window's child controls: push buttons, check boxes and edit
// controls, the key filter every entry box is subclassed with, and the
// press filter every button is subclassed with.
#include "platform/win32/win32_platform.h"

namespace qv::win32 {

HWND Win32Platform::window(ControlHandle control) {
  HWND* slot = controls_.find(control);
  return slot == nullptr ? nullptr : *slot;
}

HWND Win32Platform::controlWindow(ControlHandle control) { return window(control); }

ControlHandle Win32Platform::createControl(const ControlSpec& spec) {
  if (window_ == nullptr) return 0;
  const char* className = spec.cls == ControlClass::Edit ? "EDIT" : "button";
  HWND control = CreateWindowExA(0, className, spec.text == nullptr ? "" : spec.text, spec.style, spec.x, spec.y,
                                 spec.width, spec.height, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance_, nullptr);
  if (control == nullptr) return 0;  // GetLastError still tells why
  ControlHandle handle = controls_.add(control);
  if (handle == 0) {
    DestroyWindow(control);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  bool edit = spec.cls == ControlClass::Edit;
  WNDPROC filter = edit ? EntryBoxProc : ButtonProc;
  SetWindowLongPtrA(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  auto own = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(filter)));
  (edit ? entryBoxProcedure_ : buttonProcedure_) = own;
  return handle;
}

void Win32Platform::showControl(ControlHandle control, bool show) {
  if (HWND w = window(control)) ShowWindow(w, show ? SW_SHOW : SW_HIDE);
}

void Win32Platform::moveControl(ControlHandle control, Rect where, bool repaint) {
  if (HWND w = window(control)) MoveWindow(w, where.left, where.top, where.width(), where.height(), repaint);
}

void Win32Platform::destroyControl(ControlHandle control) {
  HWND w = window(control);
  if (w == nullptr) return;
  DestroyWindow(w);
  controls_.remove(control);
}

void Win32Platform::setFocus(ControlHandle control) {
  if (HWND w = window(control)) SetFocus(w);
}

void Win32Platform::limitText(ControlHandle control, std::int32_t maxCharacters) {
  if (HWND w = window(control)) SendMessageA(w, EM_LIMITTEXT, static_cast<WPARAM>(maxCharacters), 0);
}

std::int32_t Win32Platform::controlText(ControlHandle control, char* buf, std::int32_t max) {
  if (max < 0) return 0;
  buf[0] = '\0';
  HWND w = window(control);
  if (w == nullptr) return 0;
  // GetWindowTextA counts the terminator in its limit.
  return GetWindowTextA(w, buf, max + 1);
}

void Win32Platform::setCheck(ControlHandle control, bool checked) {
  if (HWND w = window(control)) SendMessageA(w, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Win32Platform::isChecked(ControlHandle control) {
  HWND w = window(control);
  return w != nullptr && SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Platform::setButtonImage(ControlHandle control, BitmapHandle bitmap) {
  HWND w = window(control);
  HBITMAP* image = bitmaps_.find(bitmap);
  if (w != nullptr) SendMessageA(w, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image ? *image : nullptr));
}

void Win32Platform::enableControl(ControlHandle control, bool enabled) {
  if (HWND w = window(control)) EnableWindow(w, enabled);
}

LRESULT CALLBACK Win32Platform::EntryBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrA(box, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(box, message, wParam, lParam);
  return self->handleEntryBoxMessage(box, message, wParam, lParam);
}

// The core sees every key first; what it takes, the box never sees.
LRESULT Win32Platform::handleEntryBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC own = entryBoxProcedure_;
  if (message == WM_KEYDOWN && events_ != nullptr) {
    swallowCharFor_ = nullptr;
    auto key = static_cast<std::int32_t>(wParam);
    // The box may be gone when this returns (the answer moved the page):
    // nothing below touches it then.
    if (events_->onEntryKey(GetDlgCtrlID(box), key)) {
      if (key == VK_TAB || key == VK_RETURN) {
        swallowCharFor_ = box;
        swallowChar_ = key == VK_TAB ? '\t' : '\r';
      }
      return 0;
    }
  }
  if (message == WM_CHAR && box == swallowCharFor_ && wParam == swallowChar_) {
    swallowCharFor_ = nullptr;
    return 0;
  }
  if (own == nullptr) return DefWindowProcA(box, message, wParam, lParam);
  return CallWindowProcA(own, box, message, wParam, lParam);
}

LRESULT CALLBACK Win32Platform::ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrA(button, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(button, message, wParam, lParam);
  return self->handleButtonMessage(button, message, wParam, lParam);
}

// The first click of a double click on a hotword moves the page before it
// returns; its second press then finds a new button under the mouse, which
// Windows takes for a click of its own (on a bar button that stays, the
// button takes the double click for a second click). Such a press never
// reaches the button, so it neither presses nor notifies.
LRESULT Win32Platform::handleButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && dropsPress(button, lParam)) return 0;
  WNDPROC own = buttonProcedure_;
  if (own == nullptr) return DefWindowProcA(button, message, wParam, lParam);
  return CallWindowProcA(own, button, message, wParam, lParam);
}

// The press's own point (a click made by BM_CLICK presses at the button's
// corner) and the time of the message that brought it.
bool Win32Platform::dropsPress(HWND button, LPARAM point) {
  POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  ClientToScreen(button, &at);
  DoubleClickLimits limits;
  limits.milliseconds = GetDoubleClickTime();
  limits.slopX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  limits.slopY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  return pressFilter_.dropsPress(static_cast<std::uint32_t>(GetMessageTime()), at.x, at.y, limits);
}

}  // namespace qv::win32
