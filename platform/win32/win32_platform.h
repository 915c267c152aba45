// The Win32 backend: the platform boundary carried out by USER32, GDI32,
// WINMM and KERNEL32, with the program's own resources (bitmaps by id, WAVE
// sounds by name, icon 420, menu "MENUQUORVIN").
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>

#include "platform/double_click.h"
#include "platform/platform.h"
#include "platform/win32/handle_table.h"

namespace qv::win32 {

// The menu resource the window class names.
inline constexpr const char* kMenuResource = "MENUQUORVIN";

class Win32Platform final : public Platform {
 public:
  // instance: the module whose resources are loaded; showCommand: how
  // WinMain was asked to show the window.
  Win32Platform(HINSTANCE instance, int showCommand);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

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
  const char* fileProblem() override { return fileProblem_; }
  void keepDiscardedCopy(FileHandle file) override;
  bool bringRunningCopyForward(const char* className) override;

  // For the smoke test, which drives the real window.
  HWND mainWindow() const { return window_; }
  HWND controlWindow(ControlHandle control);
  std::int32_t paintCount() const { return paintCount_; }

 private:
  // A device context the core draws on: the main window's paint, or an
  // owner-drawn button's.
  struct SurfaceSlot {
    HDC dc = nullptr;
    bool painting = false;  // from BeginPaint: ended by EndPaint
    PAINTSTRUCT paint{};
  };
  static constexpr int kSurfaceDepth = 4;

  static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EntryBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleEntryBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
  bool dropsPress(HWND button, LPARAM point);
  bool isNotificationToDrop(WPARAM wParam, LPARAM lParam);
  bool isButtonClick(WPARAM wParam, LPARAM lParam);
  void keepKeysForThePage();

  HWND window(ControlHandle control);
  HDC surfaceDc(Surface surface);
  Surface pushSurface(HDC dc, bool painting);
  HDC measuringDc();

  HINSTANCE instance_;
  int showCommand_;
  HWND window_ = nullptr;
  WindowEvents* events_ = nullptr;

  HandleTable<HWND, 256> controls_;
  // The controls' own procedures before the key or press filter: one for
  // every "button" and one for every "EDIT", as each class has one.
  WNDPROC buttonProcedure_ = nullptr;
  WNDPROC entryBoxProcedure_ = nullptr;
  HandleTable<HFONT, 8> fonts_;
  HandleTable<HBITMAP, 256> bitmaps_;
  // An open state file: the file itself, opened with no sharing, and the
  // lock beside it that keeps a second copy out for the whole run (the file
  // is closed and replaced by its save).
  struct StateFile {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE lock = INVALID_HANDLE_VALUE;
    char name[MAX_PATH] = {};
  };
  bool failFile(const char* what);  // records why the last file step failed; false
  HandleTable<StateFile, 4> files_;
  char fileProblem_[160] = {};

  SurfaceSlot surfaces_[kSurfaceDepth];
  int surfaceCount_ = 0;
  std::int32_t paintCount_ = 0;
  HDC measuringDc_ = nullptr;

  // The character the message loop makes of a Tab or Enter that the key
  // filter took (TranslateMessage queued it before the key was handled).
  HWND swallowCharFor_ = nullptr;
  WPARAM swallowChar_ = 0;

  // Every button's presses: a double click acts once.
  DoubleClickFilter pressFilter_;
};

}  // namespace qv::win32
