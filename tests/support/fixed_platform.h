// A platform for measuring the core alone: every table fixed in size, no
// allocation in any operation, no record. Its metrics are the headless
// backend's (docs/headless.md); it keeps only what the core reads back
// (controls and their texts, fonts, bitmaps, the scroll bar, the paint mark,
// posted messages) and counts the rest.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {
// The class holds just a reference to the book, so this declaration is enough and the full
// definition is left to the source file.
struct Book;
}

namespace qv::test {

// The tables are members of the object, which makes it large: the control texts alone take 512 x
// 256 = 131072 bytes, worth knowing before placing one on a stack. The book is held by reference
// and must outlive the platform.
class FixedPlatform final : public Platform {
 public:
  // When all slots of a table are in use, creating or loading returns handle 0.
  static constexpr int kControlSlots = 512;
  static constexpr int kFontSlots = 16;
  static constexpr int kBitmapSlots = 256;
  static constexpr int kPostedSlots = 64;
  // Includes the terminator, so a control holds at most 255 characters.
  static constexpr int kControlTextSize = 256;

  // Running totals that nothing here resets, so a measurement over a stretch of work compares the
  // values before and after. controlsCreated also includes controls destroyed since, unlike
  // liveControls.
  struct Counts {
    std::int64_t paints = 0, texts = 0, bitmapsDrawn = 0, messageBoxes = 0, controlsCreated = 0;
  };

  FixedPlatform(const Book& book, std::int32_t screenWidth = 1024, std::int32_t screenHeight = 768);

  void createMainWindow(const MainWindowSpec& spec, WindowEvents& events) override;
  // Set once by createMainWindow; scrolling and showing the window leave it alone.
  Size clientSize() override { return client_; }
  void showMainWindow() override;
  std::int32_t runMessageLoop() override;
  void postQuit(std::int32_t code) override;
  // Skips the queue, so the handler has finished when this returns, and it runs ahead of messages
  // posted earlier.
  void sendMessage(WindowMessage message, std::int32_t a) override { deliver(message, a); }
  void postMessage(WindowMessage message, std::int32_t a) override;
  // Only sets the mark, so several calls in a row lead to one paint at the next updateWindow.
  void invalidate() override { invalid_ = true; }
  void updateWindow() override;
  MessageBoxAnswer messageBox(const char* text, const char* caption, MessageBoxStyle style,
                              bool ownedByMainWindow) override;
  std::uint32_t lastError() override { return 0; }
  std::int32_t screenHeight() override { return screenHeight_; }
  // A fixed 96 dots per inch keeps font sizes the same on every machine; at that density 12 points
  // are 16 pixels.
  std::int32_t logPixelsY() override { return 96; }
  FontHandle createFont(std::int32_t weight, std::int32_t height) override;
  void deleteFont(FontHandle font) override;
  TextMetrics defaultFontMetrics() override;
  Size measureText(FontHandle font, const char* text, std::int32_t n) override;
  BitmapHandle loadBitmap(std::int32_t resourceId) override;
  bool bitmapSize(BitmapHandle bitmap, Size* size) override;
  void deleteBitmap(BitmapHandle bitmap) override;
  ControlHandle createControl(const ControlSpec& spec) override;
  void showControl(ControlHandle control, bool show) override;
  void moveControl(ControlHandle control, Rect where, bool repaint) override;
  void destroyControl(ControlHandle control) override;
  void setFocus(ControlHandle control) override { focus_ = control; }
  void limitText(ControlHandle control, std::int32_t maxCharacters) override;
  std::int32_t controlText(ControlHandle control, char* buf, std::int32_t max) override;
  void setCheck(ControlHandle control, bool checked) override;
  bool isChecked(ControlHandle control) override;
  void setButtonImage(ControlHandle, BitmapHandle) override {}
  void enableControl(ControlHandle, bool) override {}
  Surface beginPaint() override;
  // Pairs with beginPaint, which raises the depth, so balanced painting brings it back to 0.
  void endPaint(Surface) override { --paintDepth_; }
  // Drawing is counted and nothing more, so the cost measured is that of the core.
  void drawText(Surface, FontHandle, const char*, std::int32_t, Rect, std::uint32_t) override { ++counts_.texts; }
  void invertRect(Surface, Rect) override {}
  void drawBitmap(Surface, BitmapHandle, std::int32_t, std::int32_t) override { ++counts_.bitmapsDrawn; }
  void setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) override;
  ScrollInfo scrollInfo() override { return scroll_; }
  void scrollWindow(std::int32_t dy, Rect area) override;
  void setTimer(std::int32_t, std::int32_t) override {}
  void killTimer(std::int32_t) override {}
  void playSound(const char*) override {}
  void stopSound() override {}
  // The clock stands still, so whatever the core derives from it is the same in each run.
  std::uint32_t tickCount() override { return 0; }
  void osVersion(std::int32_t* major, std::int32_t* minor) override;
  // The file calls answer as though nothing could be found or opened: handle 0, no bytes read and
  // false for the rest. No disk access enters a measurement.
  bool fileExists(const char*) override { return false; }
  FileHandle openExclusive(const char*, bool) override { return 0; }
  std::int32_t readFile(FileHandle, std::uint8_t*, std::int32_t) override { return 0; }
  bool seekToStart(FileHandle) override { return false; }
  bool writeFile(FileHandle, const std::uint8_t*, std::int32_t) override { return false; }
  void closeFile(FileHandle) override {}
  bool bringRunningCopyForward(const char*) override { return false; }

  // The simulated user, as the headless backend has it.
  void click(ControlHandle control);
  void typeText(ControlHandle control, const char* text);
  // Needed after a test posts messages itself; click already ends with it.
  void pump();
  // Draws every live owner-drawn page button, as Windows does after a paint.
  void drawOwnerDrawnButtons();

  const Counts& counts() const { return counts_; }
  std::int32_t liveControls() const;

 private:
  // One slot of the control table. The current text is in the array here, as createControl blanks
  // the pointer inside spec.
  struct Control {
    bool alive = false;
    ControlSpec spec;
    Rect rect;
    bool visible = false, checked = false;
    // One less than the array size, and limitText keeps it from going higher, which is what lets
    // typeText write its terminator.
    std::int32_t limit = kControlTextSize - 1;
    char text[kControlTextSize] = {};
  };
  // Weight and height are kept because measureText works out the character width and line height
  // from them.
  struct Font {
    bool alive = false;
    std::int32_t weight = 0, height = 0;
  };
  struct Posted {
    WindowMessage message;
    std::int32_t a;
  };

  // Shared by sendMessage and pump, so both treat closing and a missing window alike.
  void deliver(WindowMessage message, std::int32_t a);
  // Gives null for 0, for a handle out of range and for a destroyed control. The pointer leads
  // into the table, so a later control may take over the same slot.
  Control* find(ControlHandle control);

  const Book& book_;
  std::int32_t screenWidth_, screenHeight_;
  // Not owned. It is null until createMainWindow, and until then click and updateWindow do
  // nothing.
  WindowEvents* events_ = nullptr;
  bool windowExists_ = false;
  Size client_;
  bool invalid_ = false;
  std::int32_t paintDepth_ = 0;
  Control controls_[kControlSlots];
  Font fonts_[kFontSlots];
  std::int32_t bitmaps_[kBitmapSlots] = {};  // resource id by handle - 1; 0: free
  Posted posted_[kPostedSlots] = {};
  // Also the index of the next free slot in the queue.
  std::int32_t postedCount_ = 0;
  ScrollInfo scroll_;
  ControlHandle focus_ = 0;
  Counts counts_;
};

}  // namespace qv::test
