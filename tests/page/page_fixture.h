// A reader on the headless backend with a main window whose events go
// straight to the page display, and a book of pictures of known sizes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "book/book.h"
#include "page/control_bar.h"
#include "page/fonts.h"
#include "page/layout.h"
#include "page/page.h"
#include "platform/headless/headless_platform.h"
#include "shell/reader.h"

namespace qv::test {

// Picture index -> bitmap id and size (width x height).
//   0 -> 1100  40 x 30     1 -> 1703 100 x 50    2 -> 1704  30 x 20
//   3 -> 1705  50 x 1000   4 -> 1706  50 x 300   5 -> 1707  50 x 800
//   6 -> 1708 900 x 10     7 -> 1709 (no such bitmap)
// and the bar's images 1107 to 1115, 40 x 22.
inline const Book& PageTestBook() {
  static const PictureRecord pictures[] = {{1100, 0, 0}, {1703, 0, 0}, {1704, 0, 0}, {1705, 0, 0},
                                           {1706, 0, 0}, {1707, 0, 0}, {1708, 0, 0}, {1709, 0, 0}};
  static const BitmapResource bitmaps[] = {
      {1100, 40, 30, ""},   {1107, 40, 22, ""},  {1108, 40, 22, ""},  {1109, 40, 22, ""},
      {1110, 40, 22, ""},   {1111, 40, 22, ""},  {1112, 40, 22, ""},  {1113, 40, 22, ""},
      {1114, 40, 22, ""},   {1115, 40, 22, ""},  {1703, 100, 50, ""}, {1704, 30, 20, ""},
      {1705, 50, 1000, ""}, {1706, 50, 300, ""}, {1707, 50, 800, ""}, {1708, 900, 10, ""},
  };
  static const Book book = [] {
    Book b;
    b.header.title = "Page Test";
    b.pictures = pictures;
    b.pictureCount = static_cast<std::int16_t>(std::size(pictures));
    b.bitmaps = bitmaps;
    b.bitmapCount = static_cast<std::int32_t>(std::size(bitmaps));
    return b;
  }();
  return book;
}

// The main window's events, routed to the page display only.
class PageWindow final : public WindowEvents {
 public:
  explicit PageWindow(Reader& r) : r_(r) {}
  struct Command {
    std::int32_t id, notification;
  };
  std::vector<Command> commands;
  std::vector<std::int32_t> scrolls;
  bool destroyed = false;

  void onCreate() override {
    SetTextAreaFromClient(r_);
    CreatePageFonts(r_);
  }
  void onDestroy() override { destroyed = true; }
  void onSize(std::int32_t w, std::int32_t h) override { HandleSize(r_, w, h); }
  void onSizing(Rect& proposed) override { HandleSizing(r_, proposed); }
  // As the main window's paint does, a pass that moved controls paints again.
  void onPaint() override {
    if (!PaintPage(r_)) return;
    r_.platform.invalidate();
    r_.platform.updateWindow();
  }
  void onDrawItem(std::int32_t id, Surface s, Rect rect) override { HandleDrawItem(r_, id, s, rect); }
  bool onKeyDown(std::int32_t key) override { return HandleKeyDown(r_, key); }
  void onCommand(std::int32_t id, std::int32_t notification) override { commands.push_back({id, notification}); }
  void onTimer(std::int32_t) override {}
  void onVScroll(std::int32_t code) override {
    scrolls.push_back(code);
    HandleVScroll(r_, code);
  }
  bool onEntryKey(std::int32_t id, std::int32_t key) override { return EntryBoxKey(r_, id, key); }

 private:
  Reader& r_;
};

// One text drawn, as the headless record shows it.
struct Drawn {
  int surface = 0, font = 0;
  unsigned flags = 0;
  Rect rect;
  std::string text;
};

class PageTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform{PageTestBook()};
  Reader r{PageTestBook(), platform};
  PageWindow window{r};

  // Body text is 10 pixels a character and bold 11, both 21 high; the
  // default font's metrics give a base line height of 16 and a tab width of 14.
  void SetUp() override { OpenWindow(400, 500); }

  void OpenWindow(std::int32_t clientWidth, std::int32_t clientHeight) {
    MainWindowSpec spec;
    spec.className = "test";
    spec.caption = "test";
    spec.width = clientWidth + 2 * kHeadlessFrame + kHeadlessScrollBar;
    spec.height = clientHeight + 2 * kHeadlessFrame + kHeadlessCaption + kHeadlessMenu;
    platform.createMainWindow(spec, window);
    HandleSize(r, clientWidth, clientHeight);
    MeasureTextMetrics(r);
  }

  // A paint as the window system asks for it: it may ask for a second one.
  void Paint() {
    platform.invalidate();
    platform.updateWindow();
  }

  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    for (const std::string& line : platform.log()) {
      Drawn d;
      int at = 0;
      if (std::sscanf(line.c_str(), "text @%d font #%d flags 0x%x in (%d,%d)-(%d,%d) %n", &d.surface, &d.font,
                      &d.flags, &d.rect.left, &d.rect.top, &d.rect.right, &d.rect.bottom, &at) != 7)
        continue;
      d.text = line.substr(static_cast<std::size_t>(at) + 1, line.size() - static_cast<std::size_t>(at) - 2);
      out.push_back(d);
    }
    return out;
  }

  std::string AllTextDrawn() const {
    std::string all;
    for (const Drawn& d : Texts()) all += d.text;
    return all;
  }

  std::vector<std::string> LogWith(const std::string& start) const {
    std::vector<std::string> out;
    for (const std::string& line : platform.log())
      if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
  }

  const HeadlessPlatform::Control& ControlOf(ControlHandle handle) const {
    const HeadlessPlatform::Control* c = platform.control(handle);
    EXPECT_NE(c, nullptr);
    static const HeadlessPlatform::Control none;
    return c == nullptr ? none : *c;
  }

  std::string PageText(const PageItem& item) const { return r.page.buffer + item.text; }
};

inline constexpr unsigned kQueuedFlags = textflag::kNoPrefix | textflag::kSingleLine | textflag::kVCenter;

}  // namespace qv::test
