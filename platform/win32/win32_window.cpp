// The main window: its class, creation, the message loop and the window
// procedure's message table, messages to the window, message boxes and the
// window timer.
#include "platform/win32/win32_platform.h"

namespace qv::win32 {

namespace {

constexpr DWORD kMainWindowStyle = WS_CAPTION | WS_SYSMENU | WS_VSCROLL | WS_MINIMIZEBOX;

WPARAM CommandParameter(std::int32_t a) { return static_cast<WPARAM>(static_cast<std::uint32_t>(a)); }

UINT NativeMessage(WindowMessage message) {
  switch (message) {
    case WindowMessage::Command: return WM_COMMAND;
    case WindowMessage::VScroll: return WM_VSCROLL;
    case WindowMessage::Close: return WM_CLOSE;
  }
  return WM_NULL;
}

Rect FromNative(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

bool IsEditControl(HWND window) {
  char className[8] = {};
  GetClassNameA(window, className, sizeof className);
  return lstrcmpiA(className, "EDIT") == 0;
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance, int showCommand) : instance_(instance), showCommand_(showCommand) {}

Win32Platform::~Win32Platform() {
  if (measuringDc_ != nullptr) DeleteDC(measuringDc_);
}

void Win32Platform::createMainWindow(const MainWindowSpec& spec, WindowEvents& events) {
  events_ = &events;
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(spec.iconId));
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // The menu is the resource; spec.menu lists the same items for backends
  // that build theirs.
  windowClass.lpszMenuName = kMenuResource;
  windowClass.lpszClassName = spec.className;
  RegisterClassA(&windowClass);  // a failure shows as a window that cannot be made

  // WM_NCCREATE records the window and this platform before WM_CREATE,
  // which calls events.onCreate.
  CreateWindowExA(0, spec.className, spec.caption, kMainWindowStyle, spec.x, spec.y, spec.width, spec.height,
                  nullptr, nullptr, instance_, this);
}

Size Win32Platform::clientSize() {
  RECT r{};
  if (window_ != nullptr) GetClientRect(window_, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void Win32Platform::showMainWindow() {
  if (window_ == nullptr) return;
  ShowWindow(window_, showCommand_);
  UpdateWindow(window_);
}

std::int32_t Win32Platform::runMessageLoop() {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<std::int32_t>(message.wParam);
}

void Win32Platform::postQuit(std::int32_t code) { PostQuitMessage(code); }

void Win32Platform::sendMessage(WindowMessage message, std::int32_t a) {
  if (window_ != nullptr) SendMessageA(window_, NativeMessage(message), CommandParameter(a), 0);
}

void Win32Platform::postMessage(WindowMessage message, std::int32_t a) {
  if (window_ != nullptr) PostMessageA(window_, NativeMessage(message), CommandParameter(a), 0);
}

void Win32Platform::invalidate() {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
}

void Win32Platform::updateWindow() {
  if (window_ != nullptr) UpdateWindow(window_);
}

MessageBoxAnswer Win32Platform::messageBox(const char* text, const char* caption, MessageBoxStyle style,
                                           bool ownedByMainWindow) {
  HWND owner = ownedByMainWindow ? window_ : nullptr;
  int answer = MessageBoxA(owner, text, caption, style == MessageBoxStyle::YesNo ? MB_YESNO : MB_OK);
  if (style == MessageBoxStyle::Ok) return MessageBoxAnswer::Ok;
  // A box that could not be shown answers No: nothing is done on its behalf.
  return answer == IDYES ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

std::uint32_t Win32Platform::lastError() { return GetLastError(); }

void Win32Platform::setTimer(std::int32_t id, std::int32_t milliseconds) {
  if (window_ != nullptr) SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr);
}

void Win32Platform::killTimer(std::int32_t id) {
  if (window_ != nullptr) KillTimer(window_, static_cast<UINT_PTR>(id));
}

LRESULT CALLBACK Win32Platform::MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<Win32Platform*>(create->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY.
  if (self == nullptr || self->events_ == nullptr || self->window_ != window)
    return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = self->handleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
  }
  return result;
}

// The message table: each message to its handler, then to the default
// procedure where the table says so.
LRESULT Win32Platform::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowEvents& events = *events_;
  switch (message) {
    case WM_CREATE:
      events.onCreate();
      return 0;
    case WM_DESTROY:
      events.onDestroy();
      return 0;
    case WM_SIZE:
      events.onSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SIZING: {
      auto* proposed = reinterpret_cast<RECT*>(lParam);
      Rect r = FromNative(*proposed);
      events.onSizing(r);
      *proposed = {r.left, r.top, r.right, r.bottom};
      break;
    }
    case WM_PAINT: {
      std::int32_t before = paintCount_;
      events.onPaint();
      // A handler that did not paint would leave the area marked and the
      // queue would hand out WM_PAINT for ever.
      if (paintCount_ == before && window_ != nullptr) ValidateRect(window_, nullptr);
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Surface surface = pushSurface(item->hDC, false);
      if (surface != 0) {
        events.onDrawItem(static_cast<std::int32_t>(item->CtlID), surface, FromNative(item->rcItem));
        --surfaceCount_;
      }
      break;
    }
    case WM_KEYDOWN:
      if (events.onKeyDown(static_cast<std::int32_t>(wParam))) return 0;
      break;
    case WM_COMMAND:
      if (isButtonClick(wParam, lParam)) pressFilter_.acted();  // the first click of a double click, maybe
      if (!isNotificationToDrop(wParam, lParam)) events.onCommand(LOWORD(wParam), HIWORD(wParam));
      if (lParam != 0) keepKeysForThePage();
      break;
    case WM_TIMER:
      events.onTimer(static_cast<std::int32_t>(wParam));
      break;
    case WM_VSCROLL:
      events.onVScroll(LOWORD(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

// A clicked button takes the keyboard focus, and keeps it (or leaves none
// when the click destroyed or disabled it): the scrolling keys would then
// no longer reach the main window. After a control's command the keys go
// back to the page, unless the page gave them to an entry box.
void Win32Platform::keepKeysForThePage() {
  if (window_ == nullptr || GetActiveWindow() != window_) return;
  HWND focus = GetFocus();
  if (focus == window_ || (focus != nullptr && IsEditControl(focus))) return;
  SetFocus(window_);
}

bool Win32Platform::isButtonClick(WPARAM wParam, LPARAM lParam) {
  WORD code = HIWORD(wParam);
  return lParam != 0 && (code == BN_CLICKED || code == BN_DOUBLECLICKED) &&
         !IsEditControl(reinterpret_cast<HWND>(lParam));
}

// An edit control tells its parent EN_MAXTEXT (0x501) when a key is refused
// at the text limit: the same code as the entry-confirm notification, which
// only the key filter may send. Typing must never answer a hotword.
bool Win32Platform::isNotificationToDrop(WPARAM wParam, LPARAM lParam) {
  return HIWORD(wParam) == EN_MAXTEXT && lParam != 0 && IsEditControl(reinterpret_cast<HWND>(lParam));
}

}  // namespace qv::win32
