/*
 * Checks how the page's two fonts come about: a point size chosen from the screen height, turned
 * into a pixel height by the screen's resolution, then made as a bold and a body font.
 * ChooseFontSize has to run before CreatePageFonts to have an effect on them. Text metrics are
 * measured separately, from the default font.
 */
#include <gtest/gtest.h>

#include "page/fonts.h"
#include "page_fixture.h"

namespace qv::test {
namespace {

// There are two sizes with the step at 600: 599 still gives 10 points, 600 gives 16.
TEST(FontSize, FollowsScreenHeight) {
  struct Case {
    std::int32_t screenHeight;
    double points;
  } cases[] = {{599, 10}, {600, 16}, {480, 10}, {1080, 16}};
  for (const Case& c : cases) {
    PageFonts fonts;
    ChooseFontSize(fonts, c.screenHeight);
    EXPECT_EQ(fonts.fontSize, c.points) << c.screenHeight;
  }
}

// The height is points times pixels per inch over 72: 120 * 16 / 72 is 26.67, giving -27, and 96 *
// 16 / 72 is 21.33, giving -21. In Windows font terms a negative height means character height,
// not cell height.
TEST(FontSize, HeightRoundsHalfUpAndIsNegative) {
  struct Case {
    std::int32_t pixelsPerInch;
    double points;
    std::int32_t height;
  } cases[] = {{96, 16, -21}, {96, 10, -13}, {120, 16, -27}, {72, 10, -10}};
  for (const Case& c : cases) EXPECT_EQ(FontHeightFor(c.pixelsPerInch, c.points), c.height) << c.pixelsPerInch;
}

TEST(PageFontsTest, MadeFromScreenResolutionAndDeletedBodyFirst) {
  HeadlessOptions options;
  // At 120 the 16-point fonts come out at -27; a fixed 96 would give -21 and show up here.
  options.logPixelsY = 120;
  HeadlessPlatform platform(PageTestBook(), options);
  Reader r(PageTestBook(), platform);
  CreatePageFonts(r);
  ASSERT_NE(platform.font(r.fonts.bold), nullptr);
  ASSERT_NE(platform.font(r.fonts.body), nullptr);
  EXPECT_EQ(platform.font(r.fonts.bold)->weight, 700);
  EXPECT_EQ(platform.font(r.fonts.bold)->height, -27);
  EXPECT_EQ(platform.font(r.fonts.body)->weight, 300);
  EXPECT_EQ(platform.font(r.fonts.body)->height, -27);

  // Copied because DeletePageFonts zeroes both handles, and the log names the old ones.
  FontHandle bold = r.fonts.bold, body = r.fonts.body;
  platform.clearLog();
  DeletePageFonts(r);
  EXPECT_EQ(platform.log(), (std::vector<std::string>{"font delete #" + std::to_string(body),
                                                      "font delete #" + std::to_string(bold)}));
  EXPECT_EQ(r.fonts.bold, 0);
  EXPECT_EQ(r.fonts.body, 0);
}

TEST(PageFontsTest, SmallScreenGivesTenPointFonts) {
  HeadlessPlatform platform(PageTestBook());
  Reader r(PageTestBook(), platform);
  ChooseFontSize(r.fonts, 599);
  CreatePageFonts(r);
  EXPECT_EQ(platform.font(r.fonts.body)->height, -13);
}

TEST(PageFontsTest, MetricsComeFromTheDefaultFont) {
  HeadlessPlatform platform(PageTestBook());
  Reader r(PageTestBook(), platform);
  CreatePageFonts(r);  // the page fonts must not be the ones measured
  MeasureTextMetrics(r);
  EXPECT_EQ(r.fonts.baseLineHeight, 16);
  EXPECT_EQ(r.fonts.aveCharWidth, 7);
  // A tab is two average characters wide, 2 * 7.
  EXPECT_EQ(r.fonts.tabWidth, 14);
}

}  // namespace
}  // namespace qv::test
