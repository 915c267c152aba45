// The browser backend: the reader compiled to WebAssembly with Emscripten,
// its window made of the page's own elements (library_dom.js).
//
// The page's text is real text in the document, placed where the core drew
// it; the hotwords, the bar, the entry box and the check box are buttons
// and inputs; the scroll bar is the page's own scrolling. The core's message
// loop runs here: it takes the browser's events from one queue and
// suspends (Asyncify) while the queue is empty, while a message box waits
// for its answer and while the state's lock is asked for, so no event
// reaches the core while it is busy.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/double_click.h"
#include "platform/platform.h"

namespace qv {

struct Book;

namespace web {

// The kinds of control the page makes (library_dom.js has the same numbers).
enum ControlKind : std::int32_t {
  kPushButton = 1,
  kOwnerDrawButton = 2,
  kBitmapButton = 3,
  kCheckBox = 4,
  kEntryBox = 5,
};

// The kinds of event in the queue (library_dom.js has the same numbers).
enum EventKind : std::int32_t {
  kEventClick = 1,     // control handle, pressed by a pointer (0/1), press time, screen x, screen y
  kEventMenu = 2,      // command id
  kEventKey = 3,       // virtual key
  kEventEntryKey = 4,  // control handle, virtual key, held back from the box (0/1), Shift (0/1)
  kEventScroll = 5,    // the page's scroll position
  kEventTimer = 6,     // timer id
  kEventPosted = 7,    // WindowMessage, its argument
  kEventResize = 8,    // the viewport changed
};

// The surfaces the core draws on: the page's paint, and each owner-drawn
// button's (kItemSurfaceBase + its handle).
inline constexpr Surface kPageSurface = 1;
inline constexpr Surface kItemSurfaceBase = 1000;

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(const Book& book);
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Main window and messages (web_window.cpp)
  void createMainWindow(const MainWindowSpec& spec, WindowEvents& events) override;
  Size clientSize() override;
  void showMainWindow() override;
  std::int32_t runMessageLoop() override;
  void postQuit(std::int32_t code) override;
  void sendMessage(WindowMessage message, std::int32_t a) override;
  void postMessage(WindowMessage message, std::int32_t a) override;
  void invalidate() override;
  void updateWindow() override;
  MessageBoxAnswer messageBox(const char* text, const char* caption, MessageBoxStyle style,
                              bool ownedByMainWindow) override;
  std::uint32_t lastError() override;
  void setTimer(std::int32_t id, std::int32_t milliseconds) override;
  void killTimer(std::int32_t id) override;

  // Screen, fonts and text (web_text.cpp)
  std::int32_t screenHeight() override;
  std::int32_t logPixelsY() override;
  FontHandle createFont(std::int32_t weight, std::int32_t height) override;
  void deleteFont(FontHandle font) override;
  TextMetrics defaultFontMetrics() override;
  Size measureText(FontHandle font, const char* text, std::int32_t n) override;

  // Bitmaps and sounds (web_media.cpp)
  BitmapHandle loadBitmap(std::int32_t resourceId) override;
  bool bitmapSize(BitmapHandle bitmap, Size* size) override;
  void deleteBitmap(BitmapHandle bitmap) override;
  void playSound(const char* name) override;
  void stopSound() override;

  // Child controls (web_controls.cpp)
  ControlHandle createControl(const ControlSpec& spec) override;
  void showControl(ControlHandle control, bool show) override;
  void moveControl(ControlHandle control, Rect where, bool repaint) override;
  void destroyControl(ControlHandle control) override;
  void setFocus(ControlHandle control) override;
  void limitText(ControlHandle control, std::int32_t maxCharacters) override;
  std::int32_t controlText(ControlHandle control, char* buf, std::int32_t max) override;
  void setCheck(ControlHandle control, bool checked) override;
  bool isChecked(ControlHandle control) override;
  void setButtonImage(ControlHandle control, BitmapHandle bitmap) override;
  void enableControl(ControlHandle control, bool enabled) override;

  // Painting and the scroll bar (web_painting.cpp)
  Surface beginPaint() override;
  void endPaint(Surface surface) override;
  void drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                std::uint32_t flags) override;
  void invertRect(Surface surface, Rect rect) override;
  void drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) override;
  void setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) override;
  ScrollInfo scrollInfo() override;
  void scrollWindow(std::int32_t dy, Rect area) override;

  // System and the state (web_system.cpp)
  std::uint32_t tickCount() override;
  void osVersion(std::int32_t* major, std::int32_t* minor) override;
  bool fileExists(const char* name) override;
  FileHandle openExclusive(const char* name, bool createNew) override;
  std::int32_t readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) override;
  bool seekToStart(FileHandle file) override;
  bool writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) override;
  void closeFile(FileHandle file) override;
  bool bringRunningCopyForward(const char* className) override;

  // Beyond the boundary: a page may be closed at any moment, and the page
  // that replaces it (a reload) may read the browser's storage before what
  // was written in the last moment has reached it. The program's work for
  // each time the loop has handled everything queued (writing the state).
  using IdleWork = void (*)(void* context);
  void setIdleWork(IdleWork work, void* context) {
    idleWork_ = work;
    idleContext_ = context;
  }
  // While this is set, closing a file stores it but keeps it open and held,
  // so that the state can be written as at a quit while the run goes on.
  void setKeepFilesOpen(bool keep) { keepFilesOpen_ = keep; }

 private:
  static constexpr int kControlCapacity = 256;
  static constexpr int kFontCapacity = 8;
  static constexpr int kBitmapCapacity = 256;
  static constexpr int kFileCapacity = 4;
  static constexpr int kTimerCapacity = 8;
  static constexpr int kStorageKeySize = 192;

  struct Control {
    ControlHandle handle = 0;  // 0: a free slot; a slot's next control gets another handle
    std::int32_t id = 0;
    ControlKind kind = kPushButton;
    bool fixed = false;     // the window's own (the bar): stays put when the page scrolls
    bool bordered = false;  // an owner-drawn button with a frame round its face
    bool drawn = false;     // an owner-drawn button whose face the core has drawn
    Rect rect;           // as the core placed it, in the client area's coordinates at that time
  };
  struct Font {
    bool alive = false;
    std::int32_t height = 0;  // the measured height of a line of it
  };
  struct Bitmap {
    bool alive = false;
    std::int32_t resourceId = 0;
    Size size;
  };
  struct File {
    bool open = false;
    char key[kStorageKeySize] = {};
    std::vector<std::uint8_t> bytes;   // the file, as read and written
    std::vector<std::uint8_t> stored;  // what the storage holds of it: unchanged bytes are not stored again
    std::int32_t position = 0;
  };
  struct Timer {
    std::int32_t id = 0;
    bool running = false;
  };

  void dispatch(const std::int32_t* event);
  void deliver(WindowMessage message, std::int32_t a);
  void destroyWindow();
  void resizeToViewport();
  void drawPendingItems();
  Control* findControl(ControlHandle control);
  Font* findFont(FontHandle font);
  Bitmap* findBitmap(BitmapHandle bitmap);
  File* findFile(FileHandle file);
  Timer* findTimer(std::int32_t id);
  void storageKey(const char* name, char* key) const;
  bool storeFile(File& file);
  // The page's coordinates of a y in the client area's now.
  std::int32_t pageY(std::int32_t clientY) const { return clientY + scroll_.pos; }

  const Book& book_;
  WindowEvents* events_ = nullptr;
  MainWindowSpec spec_;
  bool windowExists_ = false;
  bool creatingWindow_ = false;
  Size client_;

  bool quitPosted_ = false;
  std::int32_t quitCode_ = 0;
  Timer timers_[kTimerCapacity];

  // Painting: the area marked for repainting, in the client area's
  // coordinates (its bounding rectangle, as BeginPaint's rcPaint).
  bool marked_ = false;
  Rect markedArea_;
  int paintDepth_ = 0;
  Rect paintArea_;
  ScrollInfo scroll_;

  Control controls_[kControlCapacity];
  std::int32_t controlGeneration_ = 0;
  Font fonts_[kFontCapacity];
  Bitmap bitmaps_[kBitmapCapacity];
  File files_[kFileCapacity];
  bool keepFilesOpen_ = false;
  IdleWork idleWork_ = nullptr;
  void* idleContext_ = nullptr;
  DoubleClickFilter doubleClicks_;
};

}  // namespace web
}  // namespace qv
