// The headless backend: fixed, documented metrics (docs/headless.md), no
// window system, and a record of every output in order. The test stand-in
// and the engine of the scripted runner and of random playthroughs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/state_file.h"

namespace qv {

struct Book;

struct HeadlessOptions {
  std::int32_t screenWidth = 1024;
  std::int32_t screenHeight = 768;
  std::int32_t logPixelsY = 96;
  std::uint32_t tickCount = 0;  // fixed: the random generator's seed comes from it
  std::int32_t osMajor = 10;
  std::int32_t osMinor = 0;
  bool record = true;  // off for fast playthroughs: nothing is logged
  // A modal message box paints the main window while part of it is marked
  // for repainting, as the box's own message loop does on Windows.
  bool modalLoopPaints = true;
  // Another copy's main window can be found and brought forward.
  bool runningCopyFound = false;
  // The state file's seek to its start fails (to reach that failure path).
  bool failStateSeek = false;
  // One step of the state file's save fails (a full disk, an I/O error).
  FileFault stateFault;
};

// Non-client sizes of the simulated main window.
inline constexpr std::int32_t kHeadlessFrame = 3;      // each side
inline constexpr std::int32_t kHeadlessCaption = 22;
inline constexpr std::int32_t kHeadlessMenu = 20;
inline constexpr std::int32_t kHeadlessScrollBar = 17;
// The window's default font.
inline constexpr std::int32_t kHeadlessDefaultLineHeight = 16;
inline constexpr std::int32_t kHeadlessDefaultCharWidth = 7;
// The surface of the main window's paint; owner-drawn button n draws on 1000 + its handle.
inline constexpr Surface kPageSurface = 1;

class HeadlessPlatform final : public Platform {
 public:
  struct Control {
    ControlSpec spec;  // spec.text points into text
    std::string text;
    Rect rect;
    bool visible = false;
    bool enabled = true;
    bool checked = false;
    bool needsDraw = false;
    std::int32_t limit = 30000;
    BitmapHandle image = 0;
  };
  struct Font {
    std::int32_t weight = 0;
    std::int32_t height = 0;
    bool alive = true;
  };
  // One output of a page paint, with its coordinates.
  struct Drawing {
    enum Kind : std::uint8_t { Text, Invert, Bitmap };
    Kind kind = Text;
    FontHandle font = 0;
    std::string text;
    Rect rect;  // Text: the rectangle given; Invert: the area; Bitmap: where its pixels went
    std::uint32_t flags = 0;
    std::int32_t resourceId = 0;  // Bitmap
  };
  struct Message {
    std::string text;
    std::string caption;  // "(default)" for the platform's default caption
    MessageBoxStyle style = MessageBoxStyle::Ok;
    MessageBoxAnswer answer = MessageBoxAnswer::Ok;
  };

  HeadlessPlatform(const Book& book, HeadlessOptions options = {});

  // Platform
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
  std::int32_t screenHeight() override;
  std::int32_t logPixelsY() override;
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
  void setFocus(ControlHandle control) override;
  void limitText(ControlHandle control, std::int32_t maxCharacters) override;
  std::int32_t controlText(ControlHandle control, char* buf, std::int32_t max) override;
  void setCheck(ControlHandle control, bool checked) override;
  bool isChecked(ControlHandle control) override;
  void setButtonImage(ControlHandle control, BitmapHandle bitmap) override;
  void enableControl(ControlHandle control, bool enabled) override;
  Surface beginPaint() override;
  void endPaint(Surface surface) override;
  void drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                std::uint32_t flags) override;
  void invertRect(Surface surface, Rect rect) override;
  void drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) override;
  void setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) override;
  ScrollInfo scrollInfo() override;
  void scrollWindow(std::int32_t dy, Rect area) override;
  void setTimer(std::int32_t id, std::int32_t milliseconds) override;
  void killTimer(std::int32_t id) override;
  void playSound(const char* name) override;
  void stopSound() override;
  std::uint32_t tickCount() override;
  void osVersion(std::int32_t* major, std::int32_t* minor) override;
  bool fileExists(const char* name) override;
  FileHandle openExclusive(const char* name, bool createNew) override;
  std::int32_t readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) override;
  bool seekToStart(FileHandle file) override;
  bool writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) override;
  void closeFile(FileHandle file) override;
  const char* fileProblem() override;
  void keepDiscardedCopy(FileHandle file) override;
  bool bringRunningCopyForward(const char* className) override;

  // The simulated user. Each delivers its event and then the posted messages.
  void click(ControlHandle control);          // a button (a check box toggles first)
  void typeText(ControlHandle control, const char* text);  // replaces the box's text, up to its limit
  bool pressEntryKey(ControlHandle control, std::int32_t virtualKey);  // false: the box got the key
  void pressKey(std::int32_t virtualKey);     // in the main window
  // A click on the scroll bar (its arrows, its trough, or Top and Bottom of
  // its menu): the code and then SB_ENDSCROLL go to the window at once.
  void useScrollBar(std::int32_t scrollCode);
  bool fireTimer();                           // false when no timer is set
  void resizeClient(std::int32_t width, std::int32_t height);
  void sizeWindow(Rect proposed);             // a drag: onSizing, then the resulting size
  void chooseMenu(std::int32_t id);
  void closeWindow();
  void queueAnswer(MessageBoxAnswer answer);  // for the next Yes/No box
  // The next count control creations fail; lastError then reports error.
  void failControlCreations(std::int32_t count, std::uint32_t error);
  // Asked for the answer of a Yes/No box when none is queued (a person at a
  // terminal); without it such a box throws.
  using YesNoAsker = std::function<MessageBoxAnswer(const std::string& text, const std::string& caption)>;
  void setYesNoAsker(YesNoAsker asker) { askYesNo_ = std::move(asker); }
  // What the person does while a box with no owner is open, after its modal
  // loop has painted: such a box leaves the main window usable, so a click on
  // the bar, a menu item or a timer tick can arrive meanwhile. Not asked
  // again for a box shown during the action itself.
  using WhileBoxOpen = std::function<void(const Message& box)>;
  void setWhileBoxOpen(WhileBoxOpen action) { whileBoxOpen_ = std::move(action); }
  void pump();                                // delivers posted messages

  // What the screen and the record show.
  const std::vector<std::string>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  const std::vector<Message>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }
  const std::map<ControlHandle, Control>& controls() const { return controls_; }  // the live ones
  const Control* control(ControlHandle control) const;
  ControlHandle findControl(std::int32_t id) const;  // the live control with that id, or 0
  const Font* font(FontHandle font) const;
  std::int32_t bitmapResource(BitmapHandle bitmap) const;  // the resource id loaded, or 0
  std::int32_t timerMilliseconds(std::int32_t id) const;  // 0 when not set
  const std::vector<std::string>& sounds() const { return sounds_; }  // "play NAME" / "stop"
  void clearSounds() { sounds_.clear(); }
  bool quit() const { return quit_; }
  std::int32_t quitCode() const { return quitCode_; }
  bool windowExists() const { return windowExists_; }
  ControlHandle focus() const { return focus_; }
  std::int32_t paintCount() const { return paintCount_; }
  // What the last complete paint of the page drew, in order.
  const std::vector<Drawing>& lastFrame() const { return lastFrame_; }
  const ScrollInfo& scrollBar() const { return scroll_; }
  bool invalid() const { return invalid_; }
  const std::deque<MessageBoxAnswer>& queuedAnswers() const { return answers_; }
  const MainWindowSpec& windowSpec() const { return spec_; }

  // Metrics, as docs/headless.md gives them.
  static std::int32_t CharWidth(std::int32_t weight, std::int32_t height);
  static std::int32_t CellHeight(std::int32_t height);

 private:
  void record(const std::string& line);
  void deliver(WindowMessage message, std::int32_t a);
  void drawDirtyItems();
  void markForDrawing(ControlHandle handle, Control& c);
  Control* find(ControlHandle control);

  const Book& book_;
  HeadlessOptions options_;
  WindowEvents* events_ = nullptr;
  MainWindowSpec spec_;
  bool windowExists_ = false;
  Size client_;
  bool invalid_ = false;
  bool quit_ = false;
  std::int32_t quitCode_ = 0;
  std::int32_t paintDepth_ = 0;
  std::int32_t paintCount_ = 0;
  std::deque<std::pair<WindowMessage, std::int32_t>> posted_;
  std::vector<std::string> log_;
  std::vector<Drawing> frame_;
  std::vector<Drawing> lastFrame_;
  std::vector<Message> messages_;
  std::deque<MessageBoxAnswer> answers_;
  YesNoAsker askYesNo_;
  WhileBoxOpen whileBoxOpen_;
  bool inBoxAction_ = false;
  std::map<ControlHandle, Control> controls_;  // the live ones; a destroyed one's handle is not used again
  std::vector<ControlHandle> toDraw_;           // those marked needsDraw, so that a paint need not look at all
  std::vector<ControlHandle> drawing_;
  ControlHandle nextControl_ = 1;
  std::int32_t failingCreations_ = 0;
  std::uint32_t lastError_ = 0;
  ControlHandle focus_ = 0;
  std::map<FontHandle, Font> fonts_;  // deleted ones too: their entries stay put
  // The font measured last, with its cell: 0 when a font was made or deleted since.
  FontHandle measuredHandle_ = 0;
  Size measuredCell_{kHeadlessDefaultCharWidth, kHeadlessDefaultLineHeight};
  FontHandle nextFont_ = 1;
  std::map<BitmapHandle, std::int32_t> bitmaps_;  // handle -> resource id
  BitmapHandle nextBitmap_ = 1;
  ScrollInfo scroll_;
  std::map<std::int32_t, std::int32_t> timers_;
  std::vector<std::string> sounds_;
  PosixStateFiles files_;
};

}  // namespace qv
