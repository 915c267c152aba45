// The backend's drawing operations, seen in the pixels of the backing image:
// text placed and clipped as the flags say, inversion, bitmaps at their own
// size, and scrolling that moves pixels and controls.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QWidget>

#include <functional>

#include "platform/qt/qt_platform.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// A window whose every paint runs the drawing the test gives.
class DrawingWindow final : public WindowEvents {
 public:
  // Any paint that comes before the test's first paint() finds draw_ empty, so onPaint opens and
  // closes it without drawing.
  explicit DrawingWindow(const Book& book) : platform(book, FixtureQtOptions()) {
    MainWindowSpec spec;
    spec.className = "QVDrawingTest";
    spec.caption = "Drawing";
    spec.width = 420;
    spec.height = 320;
    spec.menuTitle = "&Menu";
    platform.createMainWindow(spec, *this);
    platform.showMainWindow();
  }
  // Closing happens in the destructor's body, while platform and draw_ still exist, because a
  // closing window can still call back into this object.
  ~DrawingWindow() override { platform.closeWindow(); }

  // Marks the whole client area and paints it with draw.
  void paint(std::function<void(Surface)> draw) {
    platform.invalidate();
    paintMarked(std::move(draw));
  }
  // Paints what is marked with draw.
  void paintMarked(std::function<void(Surface)> draw) {
    // The drawing is stored here, not run: updateWindow gets onPaint called, and that runs it. It
    // stays stored until the next call replaces it.
    draw_ = std::move(draw);
    // The paint has to be over when this returns, since the tests read image() straight
    // afterwards.
    platform.updateWindow();
  }
  // A reference, not a copy: the scrolling test takes it once and reads later paints through it.
  const QImage& image() const { return platform.backingImage(); }

  // beginPaint and endPaint stay paired even with no drawing set. The tests count on the marked
  // area being white again when draw_ runs, or the ink of an earlier case would widen the next
  // measurement.
  void onPaint() override {
    Surface s = platform.beginPaint();
    if (draw_) draw_(s);
    platform.endPaint(s);
  }
  void onCreate() override {}
  void onDestroy() override { platform.postQuit(0); }
  void onSize(std::int32_t, std::int32_t) override {}
  void onSizing(Rect&) override {}
  void onDrawItem(std::int32_t, Surface, Rect) override {}
  bool onKeyDown(std::int32_t) override { return false; }
  void onCommand(std::int32_t, std::int32_t) override {}
  void onTimer(std::int32_t) override {}
  void onVScroll(std::int32_t) override {}
  bool onEntryKey(std::int32_t, std::int32_t) override { return false; }

  QtPlatform platform;

 private:
  std::function<void(Surface)> draw_;
};

// The smallest rectangle holding every pixel that is not white.
QRect Ink(const QImage& image) {
  // Starts as a null rectangle, which |= replaces with the first pixel's, so a blank image gives
  // an empty result. Pixels at (3, 4) and (6, 5) give left 3, right 6, width 4 and height 2. The
  // palest grey of a smoothed edge counts as ink.
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST(QtDrawing, TextIsPlacedInItsRectangleAsTheFlagsSay) {
  ScratchDirectory dir;
  auto book = MakeBook({});
  DrawingWindow window(book->book());
  FontHandle font = window.platform.createFont(700, -21);
  // Rect holds left, top, right and bottom, the last two lying just outside. This is the area of
  // QRect(50, 40, 300, 50), whose right() is 349, hence the 349 in the "right" case.
  const Rect box{50, 40, 350, 90};  // centre (200, 65)
  using namespace textflag;
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::function<void(const QRect&)> check;
  } cases[] = {
      {"left, centred vertically", kLeft | kVCenter | kSingleLine | kNoPrefix,
       [](const QRect& ink) {
         // One-sided: M may start a little inside the edge, and ink to the left of 50 is caught by
         // the containment check in the loop.
         EXPECT_LE(ink.left() - 50, 3);
         // "Mill" has no descender, so the middle of its ink is not quite the middle of its line;
         // four pixels allow for that.
         EXPECT_LE(std::abs(ink.center().y() - 65), 4);
       }},
      {"centred", kCenter | kVCenter | kSingleLine | kNoPrefix,
       [](const QRect& ink) { EXPECT_LE(std::abs(ink.center().x() - 200), 2); }},
      {"right", kRight | kVCenter | kSingleLine | kNoPrefix,
       [](const QRect& ink) { EXPECT_LE(349 - ink.right(), 3); }},
      {"centred at the top (an owner-drawn label)", kCenter | kNoPrefix,
       [](const QRect& ink) {
         EXPECT_LE(std::abs(ink.center().x() - 200), 2);
         EXPECT_LE(ink.top() - 40, 6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.paint([&](Surface s) { window.platform.drawText(s, font, "Mill", 4, box, c.flags); });
    QRect ink = Ink(window.image());
    // Stops the test here, because the positions checked below mean nothing for an empty
    // rectangle.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(50, 40, 300, 50).contains(ink));
    c.check(ink);
  }
}

TEST(QtDrawing, TextIsClippedToItsRectangleAndAnAmpersandIsShownAsItIs) {
  ScratchDirectory dir;
  auto book = MakeBook({});
  DrawingWindow window(book->book());
  FontHandle font = window.platform.createFont(300, -21);
  const char* text = "A line far too long for the little box it is given";
  window.paint([&](Surface s) {
    window.platform.drawText(s, font, text, static_cast<std::int32_t>(std::strlen(text)), {20, 20, 120, 45},
                             textflag::kLeft | textflag::kSingleLine | textflag::kNoPrefix);
  });
  QRect ink = Ink(window.image());
  // The box is 100 by 25, from (20, 20). Blank output fails as well, since contains() is false for
  // a null rectangle.
  EXPECT_TRUE(QRect(20, 20, 100, 25).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width();

  // With DT_NOPREFIX the '&' is a character; without it, it marks the next letter.
  auto inkWidth = [&](std::uint32_t flags) {
    window.paint([&](Surface s) { window.platform.drawText(s, font, "R&D", 3, {20, 20, 300, 60}, flags); });
    return Ink(window.image()).width();
  };
  // Without the flag only R and D take up width, so the difference is about one '&'. The margin of
  // 5 keeps a stray pixel from passing for it.
  EXPECT_GT(inkWidth(textflag::kNoPrefix), inkWidth(0) + 5);
}

TEST(QtDrawing, InvertRectInvertsAndBitmapsAreDrawnAtTheirOwnSize) {
  ScratchDirectory dir;
  auto book = MakeBook({});
  DrawingWindow window(book->book());
  BitmapHandle picture = window.platform.loadBitmap(1100);  // images/40x30.bmp
  ASSERT_NE(picture, 0);
  Size size;
  ASSERT_TRUE(window.platform.bitmapSize(picture, &size));
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(size.cy, 30);
  EXPECT_EQ(window.platform.loadBitmap(4242), 0) << "no such bitmap";
  // Read by Qt directly, so that the expected pixels do not come from the platform's own loading.
  QImage file(QStringLiteral(QV_FIXTURE_DIR "/images/40x30.bmp"));

  window.paint([&](Surface s) {
    window.platform.drawBitmap(s, picture, 100, 50);
    window.platform.invertRect(s, {0, 0, 60, 20});
    // Lies inside the first inversion, so (15, 12) is turned twice while (5, 5) is turned once.
    // The check at x = 60 shows that the right edge is left out.
    window.platform.invertRect(s, {10, 10, 20, 15});  // inverted twice: white again
  });
  const QImage& image = window.image();
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(15, 12), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(60, 5), qRgb(255, 255, 255));
  // The four corners would show a shifted or scaled picture; (20, 15) samples the middle.
  for (QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29), QPoint(20, 15)})
    EXPECT_EQ(image.pixel(p + QPoint(100, 50)), file.pixel(p)) << p.x() << "," << p.y();
  // The crop starts at (90, 40), which puts a picture drawn at (100, 50) at (10, 10) and leaves
  // the inverted block out. The exact match needs some ink on all four edges of the picture.
  EXPECT_EQ(Ink(image.copy(90, 40, 60, 50)), QRect(10, 10, 40, 30)) << "the picture, nothing around it";
  window.platform.deleteBitmap(picture);
}

TEST(QtDrawing, ScrollingMovesThePixelsAndTheControlsInTheAreaAndMarksTheStrip) {
  ScratchDirectory dir;
  auto book = MakeBook({});
  DrawingWindow window(book->book());
  ControlSpec spec;
  spec.style = style::kChild | style::kVisible | style::kDefPushButton;
  spec.text = "In";
  spec.x = 10, spec.y = 100, spec.width = 50, spec.height = 20;
  ControlHandle inside = window.platform.createControl(spec);
  spec.text = "Below";
  spec.y = 250;
  ControlHandle below = window.platform.createControl(spec);

  window.paint([&](Surface s) { window.platform.invertRect(s, {200, 100, 220, 120}); });
  const Rect area{0, 0, 400, 200};
  // Negative is upwards: the black square at rows 100 to 119 goes to 70 to 89, and the button at y
  // = 100 to 70. Row 110 then shows what was on row 140, which is white.
  window.platform.scrollWindow(-30, area);
  const QImage& image = window.image();
  EXPECT_EQ(image.pixel(210, 80), qRgb(0, 0, 0)) << "moved up by 30";
  EXPECT_EQ(image.pixel(210, 110), qRgb(255, 255, 255));
  EXPECT_EQ(window.platform.control(inside)->y(), 70);
  EXPECT_EQ(window.platform.control(below)->y(), 250) << "outside the area";

  // The next paint is clipped to the uncovered strip at the bottom of the area.
  window.paintMarked([&](Surface s) { window.platform.invertRect(s, area); });
  EXPECT_EQ(image.pixel(5, 185), qRgb(0, 0, 0)) << "in the strip";
  EXPECT_EQ(image.pixel(5, 160), qRgb(255, 255, 255)) << "above the strip";
  EXPECT_EQ(image.pixel(210, 80), qRgb(0, 0, 0)) << "above the strip";
}

TEST(QtDrawing, PageFontsHaveTheWeightAndHeightAsked) {
  ScratchDirectory dir;
  auto book = MakeBook({});
  DrawingWindow window(book->book());
  FontHandle bold = window.platform.createFont(700, -21);
  FontHandle body = window.platform.createFont(300, -21);
  FontHandle small = window.platform.createFont(300, -13);
  Size boldSize = window.platform.measureText(bold, "Hello world ", 12);
  Size bodySize = window.platform.measureText(body, "Hello world ", 12);
  // The same string with a count of 5 measures "Hello" alone.
  Size prefix = window.platform.measureText(body, "Hello world ", 5);
  EXPECT_GT(boldSize.cx, bodySize.cx);
  EXPECT_LT(prefix.cx, bodySize.cx) << "n characters, not the whole text";
  EXPECT_GT(bodySize.cy, window.platform.measureText(small, "Hello", 5).cy);
  // A negative height asks for the characters' height without the leading above them, so the line
  // is at least 21 pixels high.
  EXPECT_GE(bodySize.cy, 21);
  TextMetrics metrics = window.platform.defaultFontMetrics();
  // Compared with the client area's own font, since the default font differs between machines.
  QFontMetrics expected(window.platform.clientArea()->font());
  EXPECT_EQ(metrics.height, expected.height());
  EXPECT_EQ(metrics.aveCharWidth, expected.averageCharWidth());
  EXPECT_GT(window.platform.logPixelsY(), 0);
}

// The body weight (300) draws in a face no fainter than the regular one.
TEST(QtDrawing, BodyTextIsAsDarkAsRegularAndBoldIsDarker) {
  ScratchDirectory dir;
  auto book = MakeBook({});
  DrawingWindow window(book->book());
  auto darkness = [&](std::int32_t weight, std::int32_t height) {
    FontHandle font = window.platform.createFont(weight, height);
    window.paint([&](Surface s) {
      window.platform.drawText(s, font, "Keeper of the lantern", 21, {10, 10, 400, 60},
                               textflag::kLeft | textflag::kSingleLine | textflag::kNoPrefix);
    });
    // The ink is already in the backing image, so the font can go before the pixels are summed.
    window.platform.deleteFont(font);
    // White adds 0 and black 255 per pixel. The 400 by 70 area sums to at most 7,140,000.
    long sum = 0;
    const QImage& image = window.image();
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 400; ++x) sum += 255 - qGray(image.pixel(x, y));
    return sum;
  };
  for (std::int32_t height : {-21, -13}) {
    SCOPED_TRACE(height);
    EXPECT_EQ(darkness(300, height), darkness(400, height));
    // At least a tenth darker: a regular sum of 100000 asks for more than 110000 from bold.
    // Multiplying first matters, as 11 / 10 alone is 1 in whole numbers.
    EXPECT_GT(darkness(700, height), darkness(400, height) * 11 / 10);
  }
}

}  // namespace
}  // namespace qv::test
