// The one boundary between the portable reader and a window system.
//
// The core calls these operations; a backend (headless, Qt, Win32) carries
// them out and turns its native events into the calls of WindowEvents.
// Numeric codes (styles, keys, scroll codes, text flags) keep their Win32
// values so that every backend maps them the same way and a recorded trace
// reads like the calls the reader would make on Windows.
#pragma once

#include <cstdint>

namespace qv {

using ControlHandle = std::int32_t;  // 0: no control
using FontHandle = std::int32_t;     // 0: no font (draw in the default font)
using BitmapHandle = std::int32_t;   // 0: no bitmap
using FileHandle = std::int32_t;     // 0: no file
using Surface = std::int32_t;        // a drawing target: the page being painted or one owner-drawn button

struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
};

struct Size {
  std::int32_t cx = 0, cy = 0;
};

// tmHeight and tmAveCharWidth of a window's default font.
struct TextMetrics {
  std::int32_t height = 0;
  std::int32_t aveCharWidth = 0;
};

enum class ControlClass : std::uint8_t { Button, Edit };

namespace style {
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kDefPushButton = 0x1;
inline constexpr std::uint32_t kAutoCheckBox = 0x3;
inline constexpr std::uint32_t kOwnerDraw = 0xB;
inline constexpr std::uint32_t kBitmap = 0x80;       // button class
inline constexpr std::uint32_t kAutoHScroll = 0x80;  // edit class
inline constexpr std::uint32_t kNoHideSel = 0x100;   // edit class
}  // namespace style

struct ControlSpec {
  ControlClass cls = ControlClass::Button;
  std::uint32_t style = 0;
  const char* text = "";
  std::int32_t id = 0;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

namespace textflag {
inline constexpr std::uint32_t kLeft = 0x0;
inline constexpr std::uint32_t kCenter = 0x1;
inline constexpr std::uint32_t kRight = 0x2;
inline constexpr std::uint32_t kVCenter = 0x4;
inline constexpr std::uint32_t kSingleLine = 0x20;
inline constexpr std::uint32_t kNoPrefix = 0x800;
}  // namespace textflag

namespace scrollmask {
inline constexpr std::uint32_t kRange = 0x1;
inline constexpr std::uint32_t kPage = 0x2;
inline constexpr std::uint32_t kPos = 0x4;
inline constexpr std::uint32_t kDisableNoScroll = 0x8;
inline constexpr std::uint32_t kTrackPos = 0x10;
inline constexpr std::uint32_t kAll = kRange | kPage | kPos | kTrackPos;
}  // namespace scrollmask

struct ScrollInfo {
  std::int32_t min = 0, max = 0, page = 0, pos = 0, trackPos = 0;
};

namespace scrollcode {
inline constexpr std::int32_t kLineUp = 0;
inline constexpr std::int32_t kLineDown = 1;
inline constexpr std::int32_t kPageUp = 2;
inline constexpr std::int32_t kPageDown = 3;
inline constexpr std::int32_t kThumbPosition = 4;
inline constexpr std::int32_t kThumbTrack = 5;
inline constexpr std::int32_t kTop = 6;
inline constexpr std::int32_t kBottom = 7;
inline constexpr std::int32_t kEndScroll = 8;
}  // namespace scrollcode

namespace vk {
inline constexpr std::int32_t kTab = 0x09;
inline constexpr std::int32_t kReturn = 0x0D;
inline constexpr std::int32_t kPrior = 0x21;  // Page Up
inline constexpr std::int32_t kNext = 0x22;   // Page Down
inline constexpr std::int32_t kEnd = 0x23;
inline constexpr std::int32_t kHome = 0x24;
inline constexpr std::int32_t kLeft = 0x25;
inline constexpr std::int32_t kUp = 0x26;
inline constexpr std::int32_t kRight = 0x27;
inline constexpr std::int32_t kDown = 0x28;
}  // namespace vk

enum class MessageBoxStyle : std::uint8_t { Ok, YesNo };
enum class MessageBoxAnswer : std::uint8_t { Ok, Yes, No };

// Messages the core sends (delivered before the call returns) or posts
// (queued, delivered by the message loop) to its own main window.
enum class WindowMessage : std::uint8_t {
  Command,  // a: control id in the low word, notification code in the high word
  VScroll,  // a: scroll code
  Close,    // the window is destroyed as by its close box
};

struct MenuItem {
  std::int32_t id;
  const char* text;  // with '&' before the accelerator letter
};

struct MainWindowSpec {
  const char* className = "";
  const char* caption = "";
  std::int32_t x = 0, y = 0, width = 0, height = 0;  // outer size of the window
  std::int32_t iconId = 0;
  const char* menuTitle = "";
  const MenuItem* menu = nullptr;
  std::int32_t menuCount = 0;
};

// What a backend calls when its window system reports something. Implemented
// by the shell's main window; every backend routes the same set.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void onCreate() = 0;
  virtual void onDestroy() = 0;
  virtual void onSize(std::int32_t clientWidth, std::int32_t clientHeight) = 0;
  virtual void onSizing(Rect& proposedWindowRect) = 0;  // changed in place
  virtual void onPaint() = 0;
  virtual void onDrawItem(std::int32_t controlId, Surface surface, Rect itemRect) = 0;
  virtual bool onKeyDown(std::int32_t virtualKey) = 0;  // false: not handled, default handling applies
  virtual void onCommand(std::int32_t controlId, std::int32_t notification) = 0;
  virtual void onTimer(std::int32_t timerId) = 0;
  virtual void onVScroll(std::int32_t scrollCode) = 0;
  // A key pressed in an entry box, before the box sees it. true: consumed,
  // the box must not see the key.
  virtual bool onEntryKey(std::int32_t controlId, std::int32_t virtualKey) = 0;
};

// Hands a sent or posted message to events: Command unpacked into its id and
// notification, VScroll as its code. False for Close, which each backend
// carries out itself.
inline bool DeliverToEvents(WindowEvents& events, WindowMessage message, std::int32_t a) {
  switch (message) {
    case WindowMessage::Command:
      events.onCommand(a & 0xFFFF, (a >> 16) & 0xFFFF);
      return true;
    case WindowMessage::VScroll:
      events.onVScroll(a);
      return true;
    case WindowMessage::Close:
      break;
  }
  return false;
}

class Platform {
 public:
  virtual ~Platform() = default;

  // Main window and message loop.
  // Creates the main window and calls events.onCreate before it returns.
  virtual void createMainWindow(const MainWindowSpec& spec, WindowEvents& events) = 0;
  // The client size right after creation (before any onSize).
  virtual Size clientSize() = 0;
  // Shows the window and paints it at once (onSize, then onPaint).
  virtual void showMainWindow() = 0;
  // Delivers events until quit is posted; returns the quit code.
  virtual std::int32_t runMessageLoop() = 0;
  virtual void postQuit(std::int32_t code) = 0;
  virtual void sendMessage(WindowMessage message, std::int32_t a) = 0;
  virtual void postMessage(WindowMessage message, std::int32_t a) = 0;
  // Marks the whole client area for repainting (with erase).
  virtual void invalidate() = 0;
  // Paints at once (onPaint) if anything is marked; returns after the paint.
  virtual void updateWindow() = 0;

  // Message boxes. caption nullptr: the platform's default caption.
  // ownedByMainWindow false: owned by no window.
  virtual MessageBoxAnswer messageBox(const char* text, const char* caption, MessageBoxStyle style,
                                      bool ownedByMainWindow) = 0;
  // The platform's code for the last failed operation (GetLastError).
  virtual std::uint32_t lastError() = 0;

  // Screen and fonts.
  virtual std::int32_t screenHeight() = 0;
  virtual std::int32_t logPixelsY() = 0;
  // A font made from the stand-in for the stock proportional font with the
  // given weight (300 or 700) and height (negative: character height in pixels).
  virtual FontHandle createFont(std::int32_t weight, std::int32_t height) = 0;
  virtual void deleteFont(FontHandle font) = 0;
  virtual TextMetrics defaultFontMetrics() = 0;
  // Width and height of the first n characters of text in the font.
  virtual Size measureText(FontHandle font, const char* text, std::int32_t n) = 0;

  // Bitmap resources by numeric id.
  virtual BitmapHandle loadBitmap(std::int32_t resourceId) = 0;  // 0 when there is none
  virtual bool bitmapSize(BitmapHandle bitmap, Size* size) = 0;
  virtual void deleteBitmap(BitmapHandle bitmap) = 0;

  // Child controls of the main window.
  virtual ControlHandle createControl(const ControlSpec& spec) = 0;  // 0 on failure
  // ShowWindow with SW_SHOW or SW_HIDE.
  virtual void showControl(ControlHandle control, bool show) = 0;
  virtual void moveControl(ControlHandle control, Rect where, bool repaint) = 0;
  virtual void destroyControl(ControlHandle control) = 0;
  virtual void setFocus(ControlHandle control) = 0;
  virtual void limitText(ControlHandle control, std::int32_t maxCharacters) = 0;
  // Copies at most max characters of the control's text and a NUL into buf
  // (which holds max + 1 bytes); returns the count copied.
  virtual std::int32_t controlText(ControlHandle control, char* buf, std::int32_t max) = 0;
  virtual void setCheck(ControlHandle control, bool checked) = 0;
  virtual bool isChecked(ControlHandle control) = 0;
  virtual void setButtonImage(ControlHandle control, BitmapHandle bitmap) = 0;
  virtual void enableControl(ControlHandle control, bool enabled) = 0;

  // Painting. Drawing is only valid between beginPaint and endPaint, or on
  // the surface handed to onDrawItem.
  virtual Surface beginPaint() = 0;
  virtual void endPaint(Surface surface) = 0;
  // One line of text in the rectangle, aligned and clipped as flags say.
  virtual void drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                        std::uint32_t flags) = 0;
  virtual void invertRect(Surface surface, Rect rect) = 0;
  // The bitmap's pixels at (x, y), at its own size.
  virtual void drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) = 0;

  // The main window's vertical scroll bar. The bar keeps the position between
  // min and max - page + 1.
  virtual void setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) = 0;
  virtual ScrollInfo scrollInfo() = 0;
  // Moves the pixels of area and the child controls in it by dy, erases and
  // marks the uncovered strip for repainting.
  virtual void scrollWindow(std::int32_t dy, Rect area) = 0;

  // Timer of the main window; fires onTimer(id) until killed.
  virtual void setTimer(std::int32_t id, std::int32_t milliseconds) = 0;
  virtual void killTimer(std::int32_t id) = 0;

  // Sounds: WAVE resources by name, played in the background; a new sound
  // stops the one playing.
  virtual void playSound(const char* name) = 0;
  virtual void stopSound() = 0;

  // System.
  virtual std::uint32_t tickCount() = 0;  // milliseconds
  virtual void osVersion(std::int32_t* major, std::int32_t* minor) = 0;

  // The state file, in the current directory.
  virtual bool fileExists(const char* name) = 0;
  // Opens for reading and writing with no other opener allowed while it is
  // open (created only when createNew, and then hidden where the platform can).
  // 0 when it cannot be opened, also when another process holds it. The
  // guard against a second opener holds from before the file is opened or
  // created until closeFile, whatever happens to the file meanwhile.
  virtual FileHandle openExclusive(const char* name, bool createNew) = 0;
  virtual std::int32_t readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) = 0;  // count read
  virtual bool seekToStart(FileHandle file) = 0;
  // Writes n bytes at the start of the file so that a crash or a power loss
  // at any moment leaves it holding either what it held or these bytes
  // (followed by whatever it held past n): the new contents go to a file
  // beside it, reach the disk, and then take its place. false, with the file
  // as it was, when any step fails.
  virtual bool writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) = 0;
  virtual void closeFile(FileHandle file) = 0;
  // Why the last file operation that failed did fail, in a few words ("No
  // space left on device"); "" when the last one succeeded.
  virtual const char* fileProblem() { return ""; }
  // The reader is about to discard what the open file holds (it is no state
  // image): keeps a copy of it under a name of its own beside it and says
  // so, where the platform can.
  virtual void keepDiscardedCopy(FileHandle file) { (void)file; }
  // Finds the running copy's main window by class name and brings it to the
  // front; false when there is none.
  virtual bool bringRunningCopyForward(const char* className) = 0;
};

}  // namespace qv
