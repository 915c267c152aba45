/*
 * Runs the reader from start to exit code. The state file is opened and the saved place restored
 * before the window is made, because the first paint already builds a page from them. When the
 * message loop ends, the state is written back.
 */
#include <cstring>

#include "book/book.h"
#include "book/reader_images.h"
#include "page/fonts.h"
#include "shell/main_window.h"
#include "shell/reader.h"

namespace qv {

namespace {

constexpr std::int32_t kMinimumWindowHeight = 320;
constexpr std::int32_t kWindowX = 20;
constexpr std::int32_t kWindowY = 0;

// The class name with ".dat", in the current directory.
struct StateFileName {
  // Holds a class name of at most 59 characters, plus four for the ending and one for the
  // terminator.
  char text[64] = {};
  StateFileName() {
    std::strcpy(text, kWindowClassName);
    std::strcat(text, ".dat");
  }
};

}  // namespace

// Integer arithmetic rounds down: a screen 768 high gives 706 by 529 wide. A screen 300 high gives
// 276, raised to 320, and a width of 240.
MainWindowSize MainWindowSizeFor(std::int32_t screenHeight) {
  MainWindowSize size;
  size.height = screenHeight * 92 / 100;
  if (size.height < kMinimumWindowHeight) size.height = kMinimumWindowHeight;
  size.width = size.height * 75 / 100;
  return size;
}

bool StartReader(Reader& r, MainWindow& window) {
  Platform& platform = r.platform;
  StateFileName name;
  bool existed = platform.fileExists(name.text);
  r.state.file = platform.openExclusive(name.text, !existed);
  if (r.state.file == 0) {
    // The file is the lock: another copy holds it (or it cannot be made).
    if (!platform.bringRunningCopyForward(kWindowClassName))
      platform.messageBox("I cannot the book?", nullptr, MessageBoxStyle::Ok, false);
    return false;
  }

  std::int16_t current = kStartParagraph;
  if (existed) {
    current = LoadState(r);
  } else {
    r.soundSwitch = 1;
  }
  r.nav.current = current;
  // Both are set so that a side trip taken straight after start-up returns to the restored
  // paragraph.
  r.nav.returnParagraph = current;
  if (current != kStartParagraph) r.nav.builtInPage = 0;  // the intro plays only from the start of the book
  OpenMainWindow(r, window);
  return true;
}

void OpenMainWindow(Reader& r, MainWindow& window) {
  Platform& platform = r.platform;
  std::int32_t screenHeight = platform.screenHeight();
  // Chosen before the window exists, because MainWindow::onCreate makes the page fonts.
  ChooseFontSize(r.fonts, screenHeight);
  MainWindowSize size = MainWindowSizeFor(screenHeight);

  MainWindowSpec spec;
  spec.className = kWindowClassName;
  spec.caption = r.book.header.title;
  spec.x = kWindowX;
  spec.y = kWindowY;
  spec.width = size.width;
  spec.height = size.height;
  spec.iconId = kIconImage;
  spec.menuTitle = kMenuTitle;
  spec.menu = kMenuItems;
  spec.menuCount = kMenuItemCount;
  platform.createMainWindow(spec, window);
  platform.showMainWindow();
}

bool StopReader(Reader& r) { return SaveState(r); }

std::int32_t RunReader(Reader& r) {
  // Lives until the loop has ended, since the platform sends its events to this object.
  MainWindow window(r);
  if (!StartReader(r, window)) return 1;
  std::int32_t code = r.platform.runMessageLoop();
  // A failed save replaces the loop's own code with 1.
  if (!StopReader(r)) return 1;
  return code;
}

}  // namespace qv
