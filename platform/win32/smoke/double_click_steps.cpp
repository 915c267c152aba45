// A double click acts once: on a bar button that stays, and on a hotword
// whose page the first click replaced with one that has a button under the
// mouse. The clicks are the mouse's own (SendInput), so that the window
// system makes the double click; the commands the reader's window gets are
// counted on their way in.
#include <cstdio>

#include "book/book.h"
#include "page/control_bar.h"
#include "page/page.h"
#include "platform/win32/smoke/smoke_driver.h"
#include "platform/win32/win32_platform.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/reader.h"

namespace qv::smoke {

namespace {

constexpr const char* kDriverProperty = "QvSmokeDriver";
// The second press of the hotword's double click, after the first by the
// input's own clock: the window system may hand the first to the window
// later than that, but the time each press carries is what makes a double
// click.
constexpr DWORD kSecondPressAfter = 100;
constexpr int kPagesToTry = 100;

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Presses and releases at the point, count times (1 or 2), as the mouse
// does; time: the input's time stamp (0: now).
void ClickAt(POINT at, int count, DWORD time = 0) {
  INPUT input[5] = {};
  for (INPUT& i : input) {
    i.type = INPUT_MOUSE;
    i.mi.time = time;
  }
  input[0].mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input[0].mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  UINT n = 1;
  for (int k = 0; k < count && n + 2 <= 5; ++k) {
    input[n++].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[n++].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  }
  SendInput(n, input, sizeof input[0]);
}

}  // namespace

LRESULT CALLBACK SmokeDriver::CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<SmokeDriver*>(GetPropA(window, kDriverProperty));
  if (self == nullptr || self->readerProcedure_ == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_COMMAND) self->commandIds_.push_back(LOWORD(wParam));
  return CallWindowProcA(self->readerProcedure_, window, message, wParam, lParam);
}

void SmokeDriver::startCounting() {
  commandIds_.clear();
  if (readerProcedure_ != nullptr) return;
  SetPropA(main(), kDriverProperty, this);
  readerProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(main(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
}

void SmokeDriver::stopCounting() {
  if (readerProcedure_ == nullptr) return;
  SetWindowLongPtrA(main(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(readerProcedure_));
  RemovePropA(main(), kDriverProperty);
  readerProcedure_ = nullptr;
}

std::int32_t SmokeDriver::commandsFrom(std::int32_t lowestId, std::int32_t highestId) const {
  std::int32_t n = 0;
  for (std::int32_t id : commandIds_)
    if (id >= lowestId && id <= highestId) ++n;
  return n;
}

// The page's shown button under the point, or nullptr.
HWND SmokeDriver::pageButtonAt(POINT at) const {
  HWND w = WindowFromPoint(at);
  if (w == nullptr || GetParent(w) != main() || !IsWindowVisible(w)) return nullptr;
  return GetDlgCtrlID(w) >= kPageButtonIdBase ? w : nullptr;
}

// The page's first hotword button, once Page Down has brought one into
// view; nullptr when none comes.
HWND SmokeDriver::scrollToFirstTextButton() {
  for (int presses = 0; presses < 20; ++presses) {
    if (HWND first = firstTextButton()) return first;
    SendMessageA(main(), WM_KEYDOWN, VK_NEXT, 0);
  }
  return firstTextButton();
}

// Whether a shown button of the page on screen overlaps the area well
// inside it, so that a press in the middle of both is far from the area's
// corner, where the search's own clicks pressed; where.
bool SmokeDriver::pageButtonOverlaps(const RECT& area, RECT* both) const {
  constexpr LONG kLeast = 8;
  for (std::int16_t i = 0; i < r_.page.buttonCount; ++i) {
    HWND w = platform_.controlWindow(r_.page.buttons[i].control);
    if (w == nullptr || !IsWindowVisible(w)) continue;
    RECT r = ScreenRect(w);
    if (IntersectRect(both, &area, &r) && both->right - both->left >= kLeast && both->bottom - both->top >= kLeast)
      return true;
  }
  return false;
}

// A story page whose first hotword leads to a page with a button where
// the hotword was, found by trying the book's pages in turn; that page is
// then shown again. The point in both buttons, or false when none of the
// pages tried has one.
bool SmokeDriver::findHotwordWithAButtonBehind(POINT* at) {
  int tried = 0;
  for (std::int16_t p = 8; p > 0 && p <= r_.book.paragraphCount && tried < kPagesToTry; ++p) {
    if (!ParagraphHasText(r_.book, p)) continue;
    GoToParagraph(r_, p, NavigationMode::Follow);
    HWND first = scrollToFirstTextButton();
    if (first == nullptr) continue;
    ++tried;
    RECT before = ScreenRect(first);
    RECT both{};
    SendMessageA(first, BM_CLICK, 0, 0);  // the page changes before this returns
    if (r_.nav.current == p || !pageButtonOverlaps(before, &both)) continue;
    GoToParagraph(r_, p, NavigationMode::Follow);
    HWND again = scrollToFirstTextButton();
    RECT shown = again != nullptr ? ScreenRect(again) : RECT{};
    if (!EqualRect(&before, &shown)) continue;
    *at = Middle(both);
    return true;
  }
  return false;
}

void SmokeDriver::addDoubleClickSteps() {
  steps_.push_back({"a double click on the bar's Rstrt shows the restart page once",
                    [this] {
                      paragraph_ = r_.nav.current;
                      startCounting();
                      ClickAt(Middle(ScreenRect(barButton(kBarRstrt))), 2);
                    },
                    [this] { return r_.nav.current == 3; },
                    [this] {
                      std::int32_t n = commandsFrom(cmd::kRestart, cmd::kRestart);
                      checks_.expect(n == 1, "the window got Rstrt's command " + std::to_string(n) + " time(s)");
                      stopCounting();
                    },
                    nullptr, 30});
  steps_.push_back({"Rtrn after it", [this] { SendMessageA(barButton(kBarRtrn), BM_CLICK, 0, 0); },
                    [this] { return r_.nav.current == paragraph_; }, nullptr, nullptr, 30});
  // The second press comes once the first click's page is there, as a
  // reader's does: it finds the button the new page put under the mouse.
  steps_.push_back({"a double click on a hotword: the first press moves the page",
                    [this] {
                      hotwordFound_ = findHotwordWithAButtonBehind(&pressPoint_);
                      if (!hotwordFound_) {
                        std::printf("note: no hotword of the pages tried leads to a button where it was\n");
                        return;
                      }
                      paragraph_ = r_.nav.current;
                      startCounting();
                      pressTime_ = GetTickCount();
                      ClickAt(pressPoint_, 1, pressTime_);
                    },
                    [this] { return !hotwordFound_ || (r_.nav.current != paragraph_ && !r_.cycle.pageDirty()); },
                    [this] {
                      if (hotwordFound_)
                        checks_.expect(pageButtonAt(pressPoint_) != nullptr,
                                       "a button of the new page is under the mouse");
                    },
                    nullptr, 60});
  steps_.push_back({"the second press, on the new page's button, does nothing",
                    [this] {
                      if (hotwordFound_) ClickAt(pressPoint_, 1, pressTime_ + kSecondPressAfter);
                    },
                    [] { return true; },
                    [this] {
                      if (!hotwordFound_) return;
                      std::int32_t n = commandsFrom(kPageButtonIdBase, 0xFFFF);
                      checks_.expect(n == 1, "the window got " + std::to_string(n) + " page button command(s)");
                      stopCounting();
                    },
                    "12-double-click", 30});
}

}  // namespace qv::smoke
