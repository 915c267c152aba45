// The Linux desktop backend: Qt 6 Widgets for the window, its controls and
// its painting, SDL2 for the sounds.
//
// The core never paints inside a Qt paint event: updateWindow() runs the
// core's paint at once into a backing image of the client area, and the
// client widget's paint event only copies that image to the screen. So a
// move returns with its page built and painted, and a message box shown
// while a page is built runs outside any paint event.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/state_file.h"
#include "platform/qt/qt_host.h"

class QEventLoop;
class QMenuBar;
class QMessageBox;
class QObject;
class QScrollBar;
class QTimer;
class QWidget;

namespace qv {

struct Book;
class MainFrame;
class PageWidget;
class PressFilter;
class SdlSound;
class SingleInstance;
class WaitObserver;

struct QtOptions {
  // Where the book's pictures and sounds are read from: empty for the copies
  // embedded in the program (the carried book), else the directory that the
  // file names of the book's tables are relative to (a book loaded at run
  // time). The reader's own bitmaps fall back to the embedded copies.
  std::string mediaDir;
  // Stand-ins for what the machine reports, so that tests are repeatable.
  std::optional<std::int32_t> screenHeight;
  std::optional<std::uint32_t> tickCount;
  // One step of the state file's save fails (tests of a full disk).
  FileFault stateFault;
};

// A message box as the core asked for it; caption is the one shown.
struct MessageRecord {
  std::string text;
  std::string caption;
  MessageBoxStyle style = MessageBoxStyle::Ok;
  bool ownedByMainWindow = false;
};
// Answers a box instead of showing it (tests).
using MessageBoxHook = std::function<MessageBoxAnswer(const MessageRecord&)>;

// The caption of a box the core gives none: what Windows shows for an
// owner-less message box without a caption of its own.
inline constexpr const char* kDefaultMessageCaption = "Error";
// The surface of the page's paint; owner-drawn button h draws on kItemSurfaceBase + h.
inline constexpr Surface kClientSurface = 1;
inline constexpr Surface kItemSurfaceBase = 1000;

class QtPlatform final : public Platform, private QtWidgetHost {
 public:
  explicit QtPlatform(const Book& book, QtOptions options = {});
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // Platform: main window and messages (qt_window.cpp)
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

  // Screen, fonts and text (qt_text.cpp)
  std::int32_t screenHeight() override;
  std::int32_t logPixelsY() override;
  FontHandle createFont(std::int32_t weight, std::int32_t height) override;
  void deleteFont(FontHandle font) override;
  TextMetrics defaultFontMetrics() override;
  Size measureText(FontHandle font, const char* text, std::int32_t n) override;

  // Bitmaps and sounds (qt_media.cpp)
  BitmapHandle loadBitmap(std::int32_t resourceId) override;
  bool bitmapSize(BitmapHandle bitmap, Size* size) override;
  void deleteBitmap(BitmapHandle bitmap) override;
  void playSound(const char* name) override;
  void stopSound() override;

  // Child controls (qt_controls.cpp)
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

  // Painting and the scroll bar (qt_painting.cpp)
  Surface beginPaint() override;
  void endPaint(Surface surface) override;
  void drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                std::uint32_t flags) override;
  void invertRect(Surface surface, Rect rect) override;
  void drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) override;
  void setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) override;
  ScrollInfo scrollInfo() override;
  void scrollWindow(std::int32_t dy, Rect area) override;

  // System, state file and the running copy (qt_system.cpp)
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

  // Beyond the boundary: for the program and the tests.
  // Closes the window as its close box does (the state is then saved), and
  // a message box left open, which answers No.
  void closeWindow();
  void setMessageBoxHook(MessageBoxHook hook) { messageBoxHook_ = std::move(hook); }
  // Told while the window is open or the main thread waits in the message
  // loop or a message box, and when the message loop is over.
  void setWaitObserver(WaitObserver* observer) { waitObserver_ = observer; }
  const std::vector<MessageRecord>& messages() const { return messages_; }
  // Fires a running timer now, as if its time had passed; false when it is not set.
  bool fireTimer(std::int32_t id);
  bool timerRunning(std::int32_t id) const;
  // What a window manager does that sizes the window anyway: the outer size
  // (frame included) it proposes.
  void windowManagerResize(std::int32_t width, std::int32_t height);
  bool windowExists() const { return windowExists_; }
  QWidget* mainWindow() const;
  QWidget* clientArea() const;
  QScrollBar* scrollBar() const;
  QMenuBar* menuBar() const;
  QWidget* control(ControlHandle control) const;
  // The live control with that id, or nullptr.
  QWidget* controlById(std::int32_t id) const;
  // The client area as the last paints left it.
  const QImage& backingImage() const { return backing_; }
  // The page's text as the last complete paint drew it: wrapped lines joined,
  // every other line on a line of its own.
  const QString& pageText() const { return pageText_; }
  SdlSound& sound() { return *sound_; }

 private:
  struct Control {
    QPointer<QWidget> widget;
    std::int32_t id = 0;
  };
  struct Font {
    QFont font;
    QFontMetrics metrics;
  };

  // QtWidgetHost
  void paintClient(QPainter& painter, const QRect& area) override;
  bool keyDown(int qtKey) override;
  void wheel(int angleDelta) override;
  void frameResized() override;
  void closeRequested() override;
  void drawItem(OwnerDrawButton& button, QPainter& painter) override;
  bool entryKey(EntryBox& box, int qtKey) override;
  void commandFrom(QWidget& control) override;
  void scrollAction(int action) override;
  void raiseRequested() override;

  void deliver(WindowMessage message, std::int32_t a);
  void destroyWindow();
  void layoutFrame();
  void setFrameSize(int width, int height);
  void applyScrollBar();
  void ensureBacking();
  QPainter* painterFor(Surface surface) const;
  const Font* findFont(FontHandle font) const;
  Control* findControl(ControlHandle control);
  const Control* findControl(ControlHandle control) const;
  ControlHandle handleOf(const QWidget& widget) const;
  QImage readBitmap(std::int32_t resourceId) const;
  QByteArray readSound(const char* name) const;
  QString mediaPath(const char* file) const;

  const Book& book_;
  QtOptions options_;
  WindowEvents* events_ = nullptr;
  MainWindowSpec spec_;

  // The window. The widgets are owned by frame_ and go with it.
  QPointer<MainFrame> frame_;
  PageWidget* client_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  bool windowExists_ = false;
  Size lastClient_{-1, -1};
  bool resizing_ = false;
  bool frameMarginsTaken_ = false;
  bool creatingWindow_ = false;  // the controls made now are the bar's
  QMessageBox* activeBox_ = nullptr;

  // The message loop and posted messages.
  std::unique_ptr<QObject> poster_;  // queued calls and timers live on it
  QEventLoop* loop_ = nullptr;
  bool quitPosted_ = false;
  std::int32_t quitCode_ = 0;
  std::map<std::int32_t, QTimer*> timers_;
  MessageBoxHook messageBoxHook_;
  WaitObserver* waitObserver_ = nullptr;
  std::vector<MessageRecord> messages_;

  // Painting.
  QImage backing_;
  QRegion invalid_;
  std::unique_ptr<QPainter> pagePainter_;
  int paintDepth_ = 0;
  bool fullPaint_ = false;
  QString paintedText_;
  std::int32_t paintedTextY_ = 0;
  QString pageText_;
  std::map<Surface, QPainter*> itemPainters_;
  QString* itemLabel_ = nullptr;  // the label drawn on the owner-drawn button being painted

  // The scroll bar as Windows keeps it.
  ScrollInfo scroll_;
  int wheelRemainder_ = 0;

  std::map<ControlHandle, Control> controls_;
  ControlHandle nextControl_ = 1;
  std::unique_ptr<PressFilter> pressFilter_;  // on every button: a double click acts once
  QWidget* lastPageControl_ = nullptr;  // the end of the page's part of the tab order

  std::map<FontHandle, Font> fonts_;
  FontHandle nextFont_ = 1;
  std::map<std::int32_t, QImage> imageCache_;  // by resource id
  std::map<BitmapHandle, QImage> bitmaps_;
  BitmapHandle nextBitmap_ = 1;

  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<SingleInstance> instance_;
  PosixStateFiles files_;
};

}  // namespace qv
