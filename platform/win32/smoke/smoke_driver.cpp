/*
 * Drives the running reader through a list of scripted steps from inside its own process, with a
 * timer whose ticks arrive between the reader's other messages. The constructor queues the steps
 * of a first or a resumed run, and each tick moves the current one on: act, wait until ready,
 * settle, take a screenshot, check. Steps hand values on through members such as paragraph_ and
 * signature_ and start from the page the one before left, so their order matters. A failed check
 * is counted and the run goes on; a timeout or an unexpected message box ends the process.
 */
#include "platform/win32/smoke/smoke_driver.h"

#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "book/reader_images.h"
#include "page/control_bar.h"
#include "page/page.h"
#include "platform/win32/smoke/book_pages.h"
#include "platform/win32/smoke/screen_shot.h"
#include "platform/win32/win32_platform.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "shell/state_file.h"

namespace qv::smoke {

namespace {

constexpr UINT kTickMilliseconds = 100;
constexpr std::int32_t kSettleTicks = 4;  // children paint after their parent
constexpr const char* kDriverClass = "QvSmokeDriver";

// The limit is on the sum of the channels: a grey of 60 (180) is dark, a grey of 70 (210) is not.
bool Dark(Pixel p) { return p.r + p.g + p.b < 200; }
// Blue must also lead green by more than 30, which keeps cyan out: (0, 0, 255) matches, (0, 240,
// 255) does not.
bool Blue(Pixel p) { return p.b > 150 && p.r < 110 && p.b > p.g + 30; }

// The buffer starts zeroed, so an item that cannot be read gives an empty text, and a comparison
// with a real label fails.
std::string MenuText(HMENU menu, UINT position) {
  char text[128] = {};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// SendMessage returns after the click has been handled, so a caller must save the old page's
// values before calling this. A null button is ignored; the step waiting for its effect then times
// out.
void Click(HWND button) {
  // The button's own press and release: BN_CLICKED reaches the main window
  // as from the mouse, and nothing happens if the button is disabled.
  if (button != nullptr) SendMessageA(button, BM_CLICK, 0, 0);
}

// A key pressed as on the keyboard: it goes where the keyboard focus is.
void PressKey(WORD key) {
  // Both events go in one call, so that no other input can come between the press and the release.
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof input[0]);
}

}  // namespace

// Both outcomes are printed, so the log shows what was tried, but only a failure raises the count.
void Checks::expect(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures_;
}

// The book must already be loaded: the picture and typed-answer steps search it while the list is
// built. The steps capture this, so the driver must stay at its address while they run.
SmokeDriver::SmokeDriver(Reader& r, win32::Win32Platform& platform, const SmokeOptions& options, Checks& checks)
    : r_(r), platform_(platform), options_(options), checks_(checks) {
  if (options_.resume) addResumeSteps();
  else addFirstRunSteps();
}

// The window keeps a plain pointer to this object, so it has to go with it; destroying it also
// ends its timer. Closing the handles does not end the second copy.
SmokeDriver::~SmokeDriver() {
  if (secondCopy_.hProcess != nullptr) CloseHandle(secondCopy_.hProcess);
  if (secondCopy_.hThread != nullptr) CloseHandle(secondCopy_.hThread);
  if (window_ != nullptr) DestroyWindow(window_);
}

bool SmokeDriver::start() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DriverProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kDriverClass;
  RegisterClassA(&windowClass);
  // A message-only window: it carries the driver's timer and nothing else.
  window_ = CreateWindowExA(0, kDriverClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  if (window_ == nullptr) return false;
  // The pointer is set only after creation, so DriverProc meets a null one in the creation
  // messages and passes those to the default procedure.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return SetTimer(window_, 1, kTickMilliseconds, nullptr) != 0;
}

LRESULT CALLBACK SmokeDriver::DriverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SmokeDriver*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_TIMER && self != nullptr) {
    self->tick();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// One call does at most one stage of a step. A step that is ready in the tick it acted in still
// settles through the following ticks, and the next step acts in a later tick. busy_ marks the
// stretches in which act, shot or check runs, because a modal loop inside them delivers further
// ticks here.
void SmokeDriver::tick() {
  if (busy_) {
    // A step is still acting, so this tick comes from a modal loop inside it:
    // a message box the book or the reader raised.
    HWND box = FindWindowA("#32770", nullptr);
    if (box != nullptr) {
      char text[256] = {};
      GetWindowTextA(box, text, sizeof text);
      // Nobody is there to answer the box and the step cannot go on behind it, so the run ends
      // here instead of hanging.
      failAndExit("a message box appeared during \"" + steps_[current_].name + "\": " + text);
    }
    return;
  }
  if (finished()) return;
  Step& step = steps_[current_];
  busy_ = true;
  if (!acted_) {
    acted_ = true;
    waited_ = 0;
    settled_ = 0;
    if (step.act) step.act();
    // Such a step also gets no screenshot and no check, even if it names them.
    if (!step.ready) {  // nothing to wait for: the last step closes the reader
      busy_ = false;
      ++current_;
      acted_ = false;
      return;
    }
  }
  busy_ = false;
  // Once ready has said yes it is not asked again, since settled_ is then above 0. A state that
  // passes while the page settles does not matter, and a ready that presses keys stops pressing.
  if (settled_ == 0 && !step.ready()) {
    // With a limit of 30 the 31st tick that is not ready fails, after about three seconds.
    if (++waited_ > step.timeoutTicks) failAndExit("timed out: " + step.name);
    return;
  }
  // The tick that finds the step ready makes settled_ 1; with kSettleTicks at 4 the shot and the
  // check come on the fourth tick after it, about 400 ms later.
  if (++settled_ <= kSettleTicks) return;
  busy_ = true;
  if (step.shot != nullptr) takeShot(step.shot);
  if (step.check) step.check();
  busy_ = false;
  // The index moves only after the check, so a message box raised during the check is reported
  // under the right step.
  ++current_;
  acted_ = false;
}

// Does not return, and callers rely on that. The reason is printed before the screenshot is tried,
// and stdout is flushed by hand because ExitProcess goes past the C library's exit, which would do
// it. The exit code is 2.
void SmokeDriver::failAndExit(const std::string& why) {
  checks_.expect(false, why);
  takeShot("failed");
  std::fflush(stdout);
  ExitProcess(2);
}

// --- the two runs ---

void SmokeDriver::addFirstRunSteps() {
  // The intro first: its pages do not wait.
  addIntroSteps();
  steps_.push_back({"the state file is made at once, hidden, and written only at exit", nullptr,
                    [] { return true; },
                    [this] {
                      WIN32_FILE_ATTRIBUTE_DATA data{};
                      // The name has no directory, so the file is looked for in the process's
                      // current one.
                      std::string name = std::string(kWindowClassName) + ".dat";
                      bool found = GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data) != 0;
                      checks_.expect(found, "the state file " + name + " exists while the reader runs");
                      checks_.expect(found && (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                                     "it has the hidden attribute");
                      // data is zeroed beforehand, so without found a missing file would pass as
                      // an empty one.
                      checks_.expect(found && data.nFileSizeLow == 0 && data.nFileSizeHigh == 0,
                                     "it stays empty until the reader ends");
                    },
                    nullptr, 10});
  steps_.push_back({"the window and its menu", nullptr, [] { return true; },
                    [this] {
                      HMENU bar = GetMenu(main());
                      HMENU items = GetSubMenu(bar, 0);
                      checks_.expect(IsWindowVisible(main()) != 0, "the main window is shown");
                      checks_.expect(GetMenuItemCount(bar) == 1 && MenuText(bar, 0) == kMenuTitle,
                                     "the menu bar holds one drop-down, \"&Menu\"");
                      // A different item count settles the matter at once; the loop then compares
                      // nothing and stops at the first mismatch otherwise.
                      bool same = GetMenuItemCount(items) == kMenuItemCount;
                      for (std::int32_t i = 0; same && i < kMenuItemCount; ++i)
                        same = static_cast<std::int32_t>(GetMenuItemID(items, i)) == kMenuItems[i].id &&
                               MenuText(items, static_cast<UINT>(i)) == kMenuItems[i].text;
                      checks_.expect(same, "the menu resource has the reader's items and ids, in order");
                      char caption[128] = {};
                      GetWindowTextA(main(), caption, sizeof caption);
                      checks_.expect(std::strcmp(caption, r_.book.header.title) == 0,
                                     "the caption is the book's title");
                    },
                    nullptr, 10});
  steps_.push_back({"the program carries every bitmap and sound of the book's tables, and its icon", nullptr,
                    [] { return true; }, [this] { checkResources(); }, nullptr, 10});
  // Navigation has to follow the intro directly: its first step clicks Next on the credits page,
  // where the intro ends.
  addNavigationSteps();
  addPicturePageSteps();
  addTypedAnswerSteps();
  addSoundPageSteps();
  addDoubleClickSteps();
  addSecondCopySteps();
  // Posted rather than sent, so that tick is done with this step before the reader starts to
  // close.
  steps_.push_back({"\"&Exit\" closes the reader", [this] { PostMessageA(main(), WM_COMMAND, cmd::kExit, 0); },
                    nullptr, nullptr, nullptr, 0});
}

void SmokeDriver::addResumeSteps() {
  // The wait is for a first paint; the paragraph is left to the check, so a wrong one is reported
  // as a failure and not as a timeout.
  steps_.push_back({"a second run resumes where the first ended, without the intro", nullptr,
                    [this] { return platform_.paintCount() > 0; },
                    [this] {
                      checks_.expect(r_.nav.builtInPage == 0, "no intro page is pending");
                      checks_.expect(r_.nav.current == options_.savedParagraph,
                                     "the page is the saved paragraph " + std::to_string(options_.savedParagraph));
                    },
                    "11-resumed", 100});
  steps_.push_back({"the close box closes the reader", [this] { PostMessageA(main(), WM_CLOSE, 0, 0); }, nullptr,
                    nullptr, nullptr, 0});
}

// --- the steps ---

void SmokeDriver::addIntroSteps() {
  // The presents page is built by the first paint; each 2-second tick of
  // the reader's timer builds the next, so the pending page counts down
  // from 2. A step that comes late (a slow machine) takes the later page
  // and says so.
  auto caught = [this](std::int32_t pending, const char* page) {
    // The returned check runs long after this function has ended, so it holds copies of its
    // values. Missing a page prints a note and fails nothing.
    return [this, pending, page] {
      if (r_.nav.builtInPage != pending) std::printf("note: the %s page was gone before its screenshot\n", page);
    };
  };
  // The comparison is <= and not ==: if the page has already gone on to 1, the step still becomes
  // ready instead of timing out.
  steps_.push_back({"the intro's presents page", nullptr,
                    [this] { return platform_.paintCount() > 0 && r_.nav.builtInPage <= 2; },
                    caught(2, "presents"), "01-presents", 100});
  steps_.push_back({"the intro's title page", nullptr, [this] { return r_.nav.builtInPage <= 1; },
                    caught(1, "title"), "02-title", 60});
  steps_.push_back({"the intro's credits page", nullptr, [this] { return r_.nav.builtInPage == 0; },
                    [this] {
                      checks_.expect(IsWindowEnabled(barButton(kBarNext)) != 0, "Next is enabled on the credits page");
                      checks_.expect(IsWindowEnabled(barButton(kBarRtrn)) == 0, "Rtrn is disabled in the main story");
                    },
                    "03-credits", 60});
}

void SmokeDriver::addNavigationSteps() {
  steps_.push_back({"a click on the bar's Next leaves the credits page for paragraph 2",
                    [this] {
                      // Taken before the click, because the step is ready when the page's content
                      // differs from this; which paragraph came is the check's business.
                      signature_ = pageSignature();
                      Click(barButton(kBarNext));
                    },
                    [this] { return pageSignature() != signature_; },
                    [this] { checks_.expect(r_.nav.current == 2 && r_.nav.mainStory, "paragraph 2 is on screen"); },
                    "04-start", 30});
  // A long page shows its buttons only once it is scrolled to them: Page
  // Down on the keyboard, after the click on the bar, until one shows.
  steps_.push_back({"Page Down scrolls the page to its hotword buttons", nullptr,
                    [this] {
                      // The work of this step is done in ready: each tick without a visible button
                      // presses Page Down once more, so the page can scroll and show its buttons
                      // before the next look. The timeout bounds the presses.
                      if (firstTextButton() != nullptr) return true;
                      PressKey(VK_NEXT);
                      return false;
                    },
                    nullptr, "05-scrolled", 50});
  steps_.push_back({"a click on a page's hotword button moves the page",
                    [this] {
                      // Saved before the click, which may change the current paragraph before it
                      // returns.
                      paragraph_ = r_.nav.current;
                      HWND button = firstTextButton();
                      checks_.expect(button != nullptr, "the page shows a hotword button");
                      Click(button);
                    },
                    [this] { return r_.nav.current != paragraph_; }, nullptr, "06-hotword", 30});
  steps_.push_back({"a click on the bar's Info shows the information page as a side trip",
                    [this] {
                      // This value serves the Info, Rtrn and Rstrt steps that follow: both uses of
                      // Rtrn must come back to it.
                      paragraph_ = r_.nav.returnParagraph;
                      Click(barButton(kBarInfo));
                    },
                    [this] { return r_.nav.current == 6; },
                    [this] {
                      checks_.expect(!r_.nav.mainStory && r_.nav.returnParagraph == paragraph_,
                                     "the return paragraph stays");
                      checks_.expect(IsWindowEnabled(barButton(kBarRtrn)) != 0, "Rtrn is enabled on a side trip");
                    },
                    nullptr, 30});
  steps_.push_back({"a click on the bar's Rtrn returns to the main story", [this] { Click(barButton(kBarRtrn)); },
                    [this] { return r_.nav.current == paragraph_ && r_.nav.mainStory; }, nullptr, nullptr, 30});
  steps_.push_back({"a click on the bar's Rstrt shows the restart page", [this] { Click(barButton(kBarRstrt)); },
                    [this] { return r_.nav.current == 3; }, nullptr, nullptr, 30});
  // paragraph_ is still the one saved before Info, so this also shows that the restart page left
  // the return place alone.
  steps_.push_back({"Rtrn again", [this] { Click(barButton(kBarRtrn)); },
                    [this] { return r_.nav.current == paragraph_; }, nullptr, nullptr, 30});
}

void SmokeDriver::addPicturePageSteps() {
  bool titled = false;
  // The search runs while the list is built. A book without such a page gets a note and no step,
  // so its absence is not a failure.
  std::int16_t page = FindPicturePage(r_.book, &titled);
  if (page == 0) {
    std::printf("note: the carried book has no story page with a picture; no screenshot of one\n");
    return;
  }
  steps_.push_back({"a story page with a picture (paragraph " + std::to_string(page) + ")",
                    [this, page] { GoToParagraph(r_, page, NavigationMode::Follow); },
                    [this, page] { return r_.nav.current == page && !r_.cycle.pageDirty(); },
                    [this, titled] {
                      // This shot is separate from the saved one: it covers the client area alone
                      // and is taken even when no screenshot directory is given.
                      ScreenShot shot;
                      RECT client = clientOnScreen();
                      checks_.expect(shot.capture(client), "the page can be captured");
                      if (titled) {
                        // The title line is drawn inverted across the whole width.
                        RECT band{client.left, client.top + 3, client.right, client.top + r_.fonts.baseLineHeight - 3};
                        // More than 60 percent must be dark, which leaves room for the light
                        // letters. In a band of 640 by 20, 12800 pixels, that takes at least 7681.
                        // An empty band fails, as 0 is not greater than 0.
                        checks_.expect(shot.count(band, Dark) * 10 > shot.pixelsIn(band) * 6,
                                       "the title shows as a dark band across the window");
                      }
                      RECT bar{client.left, client.bottom - kBarHeight, client.right, client.bottom};
                      checks_.expect(shot.count(bar, Blue) > 60, "the control bar shows its blue symbols");
                      // An owner-drawn button shows what WM_DRAWITEM drew.
                      if (HWND button = firstTextButton()) {
                        RECT where{};
                        GetWindowRect(button, &where);
                        checks_.expect(shot.count(where, Dark) > 10, "the hotword button's label is drawn");
                      }
                    },
                    "07-story-page", 30});
}

void SmokeDriver::addTypedAnswerSteps() {
  std::string answer;
  std::int16_t page = FindTypedAnswerPage(r_.book, &answer);
  if (page == 0) {
    std::printf("note: the carried book has no typed-answer page; its entry box is not tried\n");
    return;
  }
  // Looks the box up anew at each call, because the page that holds it is shown only when the step
  // acts. It gives null while the page has no entry.
  auto box = [this]() -> HWND {
    return r_.page.entryCount > 0 ? platform_.controlWindow(r_.page.entries[0].control) : nullptr;
  };
  steps_.push_back({"a page with an entry box (paragraph " + std::to_string(page) + ")",
                    [this, page] { GoToParagraph(r_, page, NavigationMode::Follow); },
                    [this, page, box] { return r_.nav.current == page && box() != nullptr && IsWindowVisible(box()); },
                    [this, box] { checks_.expect(GetFocus() == box(), "the entry box has the keyboard focus"); },
                    nullptr, 30});
  steps_.push_back({"typing up to the box's limit and past it answers nothing",
                    [this, answer, box] {
                      // Both values are the state before typing. The check compares with them, and
                      // the Enter step waits for the paragraph to differ from the one kept here.
                      signature_ = pageSignature();
                      paragraph_ = r_.nav.current;
                      // One key more than the box takes: it refuses it and
                      // tells the main window so (EN_MAXTEXT).
                      std::string typed = answer + "x";
                      // The cast keeps characters above 127 from being sign-extended: 0xE9 has to
                      // arrive as 0xE9, not 0xFFFFFFE9.
                      for (char c : typed) PostMessageA(box(), WM_CHAR, static_cast<unsigned char>(c), 1);
                    },
                    [] { return true; },  // the timer comes after the queued keys
                    [this, answer, box] {
                      char text[256] = {};
                      GetWindowTextA(box(), text, sizeof text);
                      // The answer is as long as the box allows, so finding exactly it shows that
                      // every key was taken except the extra x.
                      checks_.expect(text == answer, "the box holds what it accepted: \"" + std::string(text) + "\"");
                      checks_.expect(r_.nav.current == paragraph_ && pageSignature() == signature_,
                                     "the page stays until Enter");
                    },
                    nullptr, 10});
  steps_.push_back({"Enter in the box answers the hotword",
                    // Through the message loop, so that the Enter also
                    // becomes a character the box must not see.
                    [box] { PostMessageA(box(), WM_KEYDOWN, VK_RETURN, 0x001C0001); },
                    [this] { return r_.nav.current != paragraph_; }, nullptr, "08-answered", 30});
}

// The sound page's check box is a system check box: it shows the switch,
// ticks itself when clicked, and Ok stores what it shows.
void SmokeDriver::addSoundPageSteps() {
  auto box = [this] { return platform_.controlWindow(r_.pages.soundCheckBoxControl); };
  auto ok = [this] { return GetDlgItem(main(), cmd::kSoundOk); };
  auto open = [this, box] { return r_.pages.soundPage && box() != nullptr && IsWindowVisible(box()); };
  // The first round (on is false) expects a ticked box and leaves the switch at 0; the second
  // expects a clear box and leaves it at 1. The sounds must therefore be on at the start, and they
  // are on again afterwards.
  for (bool on : {false, true}) {
    steps_.push_back({std::string("the menu's \"&Sounds\" shows the switch ") + (on ? "off" : "on"),
                      [this] { PostMessageA(main(), WM_COMMAND, cmd::kSounds, 0); }, open,
                      [this, box, on] {
                        bool ticked = SendMessageA(box(), BM_GETCHECK, 0, 0) == BST_CHECKED;
                        checks_.expect(ticked == !on, std::string("the box is ") + (ticked ? "ticked" : "clear"));
                      },
                      on ? nullptr : "09-sounds", 30});
    steps_.push_back({std::string("a click on the box and on Ok turns the sounds ") + (on ? "on" : "off"),
                      [box, ok] {
                        // The box has changed its tick by the time the first call returns; Ok
                        // pressed before it would store the old state.
                        Click(box());
                        Click(ok());
                      },
                      [this] { return !r_.pages.soundPage; },
                      [this, on] {
                        checks_.expect(r_.soundSwitch == (on ? 1 : 0),
                                       "the switch is " + std::to_string(r_.soundSwitch));
                        checks_.expect(r_.nav.current == r_.nav.returnParagraph, "Ok returns to the story");
                      },
                      nullptr, 30});
  }
}

void SmokeDriver::addSecondCopySteps() {
  // The wait polls with a zero timeout once per tick. Blocking here would stop this thread's
  // message loop, and with it the window that the second copy has to bring forward.
  steps_.push_back({"a second copy started now ends with exit code 1 and brings this one forward",
                    [this] {
                      // Checked before the start, since a window that was topmost already would
                      // prove nothing afterwards. The paint count is saved here for the same
                      // reason.
                      checks_.expect((GetWindowLongA(main(), GWL_EXSTYLE) & WS_EX_TOPMOST) == 0,
                                     "the window is not topmost before");
                      paints_ = platform_.paintCount();
                      STARTUPINFOA startup{};
                      startup.cb = sizeof startup;
                      // The quotes keep a path with spaces together as the first argument.
                      // CreateProcess asks for a writable command line, hence the local string.
                      std::string command = "\"" + options_.readerProgram + "\"";
                      if (!CreateProcessA(options_.readerProgram.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                          nullptr, nullptr, &startup, &secondCopy_))
                        failAndExit("cannot start " + options_.readerProgram);
                    },
                    [this] { return WaitForSingleObject(secondCopy_.hProcess, 0) == WAIT_OBJECT_0; },
                    [this] {
                      DWORD code = 0;
                      GetExitCodeProcess(secondCopy_.hProcess, &code);
                      checks_.expect(code == 1, "the second copy's exit code is " + std::to_string(code));
                      checks_.expect((GetWindowLongA(main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                                     "this copy's window is now topmost");
                      checks_.expect(platform_.paintCount() > paints_, "and was painted again");
                    },
                    "10-brought-forward", 300});
}

// --- helpers ---

void SmokeDriver::checkResources() {
  // The resources are looked up in the running program itself. Each mismatch prints a line of its
  // own, but a whole table makes one check: two wrong bitmaps give two lines and one failure. An
  // empty table passes.
  HINSTANCE module = GetModuleHandleA(nullptr);
  std::int32_t wrong = 0;
  for (std::int32_t i = 0; i < r_.book.bitmapCount; ++i) {
    const BitmapResource& b = r_.book.bitmaps[i];
    HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(b.id));
    BITMAP info{};
    // The order of the tests matters: the size is read only from a bitmap that loaded, and info is
    // compared only once GetObject has filled it.
    bool same = bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info) != 0 && info.bmWidth == b.width &&
                info.bmHeight == b.height;
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (!same) {
      ++wrong;
      std::printf("  bitmap %d (%s) is missing or not %dx%d\n", b.id, b.file, b.width, b.height);
    }
  }
  checks_.expect(wrong == 0, std::to_string(r_.book.bitmapCount) + " bitmaps by id, each of its table's size");
  wrong = 0;
  for (std::int32_t i = 0; i < r_.book.soundCount; ++i) {
    if (FindResourceA(module, r_.book.sounds[i].name, "WAVE") != nullptr) continue;
    ++wrong;
    std::printf("  no WAVE resource %s\n", r_.book.sounds[i].name);
  }
  checks_.expect(wrong == 0, std::to_string(r_.book.soundCount) + " WAVE sounds by name");
  // An icon's id names its group resource; the single images in the group have ids of their own.
  checks_.expect(FindResourceA(module, MAKEINTRESOURCEA(kIconImage), RT_GROUP_ICON) != nullptr,
                 "icon " + std::to_string(kIconImage));
}

HWND SmokeDriver::main() const { return platform_.mainWindow(); }

// position is used as an index without a range check, so it has to be one of the bar's own
// positions.
HWND SmokeDriver::barButton(int position) const { return platform_.controlWindow(r_.bar.buttons[position]); }

// The first owner-drawn button with a label that the page shows.
HWND SmokeDriver::firstTextButton() const {
  // Buttons scrolled out of view may exist but stay hidden, so null means that none shows now, not
  // that the page has none. Callers ask again after scrolling.
  for (std::int16_t i = 0; i < r_.page.buttonCount; ++i) {
    const ButtonRecord& b = r_.page.buttons[i];
    HWND w = platform_.controlWindow(b.control);
    if (w != nullptr && b.labelLength > 0 && GetDlgCtrlID(w) >= kPageButtonIdBase && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// Hashes the page's text and its item and button counts to one number. Multiplying after each
// value makes order count, so "ab" and "ba" differ, and the unsigned product simply wraps.
// Different results prove that the page changed; equal ones only make it very likely that it did
// not.
std::uint32_t SmokeDriver::pageSignature() const {
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](std::uint32_t v) { hash = (hash ^ v) * 16777619u; };
  for (std::int16_t i = 0; i < r_.page.used; ++i) mix(static_cast<unsigned char>(r_.page.buffer[i]));
  mix(static_cast<std::uint32_t>(r_.page.itemCount));
  mix(static_cast<std::uint32_t>(r_.page.buttonCount));
  return hash;
}

RECT SmokeDriver::clientOnScreen() const {
  RECT client{};
  GetClientRect(main(), &client);
  // The rectangle is passed as its two corner points, and the null target stands for the screen,
  // whose coordinates ScreenShot expects.
  MapWindowPoints(main(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

// Without a directory this does nothing, and a shot that cannot be taken or saved is only printed,
// not counted as a failure. The pixels come from the screen, so whatever covers the window is in
// the picture too.
void SmokeDriver::takeShot(const char* name) {
  if (options_.shotDirectory.empty() || main() == nullptr) return;
  RECT window{};
  GetWindowRect(main(), &window);
  ScreenShot shot;
  std::string path = options_.shotDirectory + "\\" + name + ".bmp";
  bool saved = shot.capture(window) && shot.saveBmp(path);
  std::printf("%s: %s\n", saved ? "shot" : "no shot", path.c_str());
}

}  // namespace qv::smoke
