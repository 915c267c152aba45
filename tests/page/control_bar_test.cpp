/*
 * Drives the reader's control bar, window size limits, scrolling and owner-drawn buttons against
 * the headless platform, then checks the controls, the scroll bar and the log of calls. A test
 * acts through a handler such as HandleSize or HandleVScroll and compares what the platform
 * recorded with the reader's own state in r. Log comparisons are exact and depend on order, so
 * clearLog comes right before the action under test. The scrolling tests share a fixture whose
 * numbers follow from one window size and one tall picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"

namespace qv::test {
namespace {

using ControlBarTest = PageTest;

TEST_F(ControlBarTest, CreatedWithEqualWidthsAndItsImages) {
  CreateControlBar(r);
  const char* texts[] = {"?", "Rstrt", "Info", "Rtrn", "Prev", "Next"};
  std::int32_t ids[] = {513, 502, 501, 510, 512, 511};
  for (int i = 0; i < kBarButtonCount; ++i) {
    const HeadlessPlatform::Control& c = ControlOf(r.bar.buttons[i]);
    EXPECT_EQ(c.text, texts[i]);
    EXPECT_EQ(c.spec.id, ids[i]);
    EXPECT_EQ(c.spec.style, style::kChild | style::kVisible | style::kBitmap | style::kDefPushButton);
    // Six buttons of 66 cover 396 of the client's 400 pixels; the 4 left over are given out only
    // by HandleSize.
    EXPECT_EQ(c.rect.left, 66 * i);
    EXPECT_EQ(c.rect.width(), 66);  // all alike until the first size
    EXPECT_EQ(c.rect.top, 475);
    EXPECT_EQ(c.rect.height(), 25);
    EXPECT_EQ(c.image, r.bar.images[i]);
  }
  std::vector<std::string> images = LogWith("image");
  EXPECT_EQ(images, (std::vector<std::string>{
                        "image #1 bitmap 1112", "image #2 bitmap 1107", "image #3 bitmap 1108",
                        "image #4 bitmap 1109", "image #5 bitmap 1110", "image #6 bitmap 1111"}));
}

TEST_F(ControlBarTest, SizeLaysOutTheBarAndTheTextArea) {
  CreateControlBar(r);
  HandleSize(r, 400, 500);
  std::int32_t xs[] = {0, 66, 132, 198, 264, 330};
  for (int i = 0; i < kBarButtonCount; ++i) {
    const HeadlessPlatform::Control& c = ControlOf(r.bar.buttons[i]);
    EXPECT_EQ(c.rect.left, xs[i]) << i;
    // 400 / 6 is 66 with 4 over, and the last button takes the remainder: 330 + 70 reaches the
    // right edge exactly.
    EXPECT_EQ(c.rect.width(), i == 5 ? 70 : 66) << i;
    EXPECT_EQ(c.rect.top, 475) << i;
    EXPECT_EQ(c.rect.bottom, 500) << i;
  }
  EXPECT_EQ(r.view.textArea.width(), 400);
  EXPECT_EQ(r.view.textArea.height(), 475);
  // The bar takes 25 of the 500, leaving 475 for text; a scroll page is 18 less than that, 457.
  EXPECT_EQ(r.view.scrollPageSize, 457);
  EXPECT_EQ(platform.scrollInfo().page, 457);
  EXPECT_EQ(platform.scrollInfo().max, r.view.scrollMaximum);
}

// The expected order is Rtrn, Next, Prev, as in UpdateControlBar's arguments, not the order on the
// bar. The image is set before the button is enabled or disabled. Next is off in both cases and is
// still logged twice, so an update repeats the calls even for an unchanged state.
TEST_F(ControlBarTest, ArrowsShowTheirStateAndIgnoreClicksWhenDisabled) {
  CreateControlBar(r);
  struct Case {
    bool rtrn, next, prev;
    std::vector<std::string> log;
  } cases[] = {
      {false, false, false,
       {"image #4 bitmap 1113", "disable #4", "image #6 bitmap 1115", "disable #6", "image #5 bitmap 1114",
        "disable #5"}},
      {true, false, true,
       {"image #4 bitmap 1109", "enable #4", "image #6 bitmap 1115", "disable #6", "image #5 bitmap 1110",
        "enable #5"}},
  };
  for (const Case& c : cases) {
    platform.clearLog();
    UpdateControlBar(r, c.rtrn, c.next, c.prev);
    EXPECT_EQ(platform.log(), c.log);
  }
  window.commands.clear();
  UpdateControlBar(r, false, false, false);
  // Index 3 is Rtrn: disabled, a click must send no command; enabled, the same click sends its id,
  // 510.
  platform.click(r.bar.buttons[3]);
  EXPECT_TRUE(window.commands.empty());
  UpdateControlBar(r, true, false, false);
  platform.click(r.bar.buttons[3]);
  ASSERT_EQ(window.commands.size(), 1u);
  EXPECT_EQ(window.commands[0].id, 510);
}

TEST_F(ControlBarTest, DestroyReleasesTheNineImages) {
  CreateControlBar(r);
  // The handles are copied first because DestroyControlBar zeroes the record, and the platform has
  // to be asked about the old values. The nine are six normal images and three for disabled
  // arrows; one of each kind is sampled.
  BitmapHandle first = r.bar.images[0], disabled = r.bar.disabledImages[5];
  DestroyControlBar(r);
  Size size;
  EXPECT_FALSE(platform.bitmapSize(first, &size));
  EXPECT_FALSE(platform.bitmapSize(disabled, &size));
  EXPECT_EQ(r.bar.images[0], 0);
}

// Width is held between 200 and 400 and height to at least 200, with the left and top edges fixed.
// For 150 x 150 at (10,20) the right edge becomes 10 + 200 = 210 and the bottom 20 + 200 = 220.
TEST(Sizing, KeepsTheWindowBetweenItsLimits) {
  struct Case {
    Rect proposed, result;
  } cases[] = {
      {{10, 20, 160, 170}, {10, 20, 210, 220}},  // 150 x 150 -> 200 x 200
      {{50, 0, 550, 300}, {50, 0, 450, 300}},    // 500 wide -> 400, left edge kept
      {{0, 0, 300, 1000}, {0, 0, 300, 1000}},    // tall is allowed
      {{0, 0, 200, 200}, {0, 0, 200, 200}},
  };
  HeadlessPlatform platform(PageTestBook());
  Reader r(PageTestBook(), platform);
  for (const Case& c : cases) {
    // HandleSizing changes the rectangle in place, so it works on a copy.
    Rect rect = c.proposed;
    HandleSizing(r, rect);
    EXPECT_EQ(rect.left, c.result.left);
    EXPECT_EQ(rect.top, c.result.top);
    EXPECT_EQ(rect.right, c.result.right);
    EXPECT_EQ(rect.bottom, c.result.bottom);
  }
}

// A page of 1000 in a scroll page of 400: maximum 1200, the bar's highest position 801.
class Scrolling : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // 443 less the bar's 25 is a text area of 418, and less 18 a scroll page of 400. The picture
    // is 1000 high, which rounds up to three whole pages: a maximum of 1200.
    HandleSize(r, 400, 443);
    r.fonts.lineHeight = 0;
    AddPicture(r, 3, 0);
    // Painting lays the page out and sets the scroll range for the new content, so the range can
    // be checked only after it.
    Paint();
    ASSERT_EQ(platform.scrollInfo().max, 1200);
    ASSERT_EQ(platform.scrollInfo().page, 400);
  }
  // Sets the starting point directly, without HandleVScroll. The bar's position and the view's
  // offset must change together: the offset is the position negated.
  void ScrollTo(std::int32_t pos) {
    ScrollInfo info;
    info.pos = pos;
    platform.setScrollInfo(scrollmask::kPos, info, true);
    r.view.scrollOffset = -pos;
  }
};

// A line is 16 and a page 400, clamped to 0 and 801 (1200 - 400 + 1): a page down from 800 would
// reach 1200 and stops at 801.
TEST_F(Scrolling, EveryCodeMovesThePositionAsTheBarAllows) {
  struct Case {
    const char* name;
    std::int32_t from, code, to;
  } cases[] = {
      {"line down", 0, scrollcode::kLineDown, 16},     {"line up", 100, scrollcode::kLineUp, 84},
      {"line up at top", 0, scrollcode::kLineUp, 0},   {"page down", 0, scrollcode::kPageDown, 400},
      {"page down near end", 800, scrollcode::kPageDown, 801}, {"page up", 500, scrollcode::kPageUp, 100},
      {"page up at top", 0, scrollcode::kPageUp, 0},  {"top", 300, scrollcode::kTop, 0},
      {"bottom", 0, scrollcode::kBottom, 801},         {"thumb track", 300, scrollcode::kThumbTrack, 0},  // the headless track position is 0
      {"thumb position", 300, scrollcode::kThumbPosition, 300},
      {"end scroll", 300, scrollcode::kEndScroll, 300}, {"unknown code", 300, 99, 300},
  };
  for (const Case& c : cases) {
    ScrollTo(c.from);
    platform.clearLog();
    HandleVScroll(r, c.code);
    EXPECT_EQ(platform.scrollInfo().pos, c.to) << c.name;
    EXPECT_EQ(r.view.scrollOffset, -c.to) << c.name;
    std::vector<std::string> scrolled = LogWith("scroll window");
    // A code that leaves the position alone must cause neither a scroll nor a paint.
    if (c.from == c.to) {
      EXPECT_TRUE(scrolled.empty()) << c.name;
      EXPECT_TRUE(LogWith("paint").empty()) << c.name;
    } else {
      // The distance is old minus new, so moving down from 0 to 16 shifts the pixels by -16. The
      // scrolled area ends at 418, which keeps the bar in place.
      EXPECT_EQ(scrolled, std::vector<std::string>{"scroll window by " + std::to_string(c.from - c.to) +
                                                   " in (0,0)-(400,418)"})
          << c.name;
      // The uncovered strip is painted at once, with the page moved up.
      EXPECT_EQ(LogWith("bitmap"), std::vector<std::string>{"bitmap @1 1705 at 24," + std::to_string(-c.to)})
          << c.name;
    }
  }
}

TEST_F(Scrolling, KeysPostTheirScrollCodes) {
  struct Case {
    std::int32_t key;
    std::int32_t code;  // -1: not a scrolling key
  } cases[] = {
      {vk::kPrior, scrollcode::kPageUp}, {vk::kNext, scrollcode::kPageDown}, {vk::kHome, scrollcode::kTop},
      {vk::kEnd, scrollcode::kBottom},   {vk::kUp, scrollcode::kLineUp},     {vk::kDown, scrollcode::kLineDown},
      {vk::kLeft, -1},                   {vk::kRight, -1},                   {'A', -1},
  };
  for (const Case& c : cases) {
    window.scrolls.clear();
    // The result tells whether the key was taken as a scrolling key. The scroll code reaches the
    // window only when pump delivers the posted message.
    EXPECT_EQ(HandleKeyDown(r, c.key), c.code >= 0) << c.key;
    EXPECT_TRUE(window.scrolls.empty()) << "posted, not sent";
    platform.pump();
    EXPECT_EQ(window.scrolls, c.code < 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.code})
        << c.key;
  }
}

// Takes the key's whole path, from the press to the moved page; no pump is called here, so
// pressKey has to see the message delivered.
TEST_F(Scrolling, PageDownScrollsOneScrollPage) {
  platform.pressKey(vk::kNext);
  EXPECT_EQ(platform.scrollInfo().pos, 400);
  EXPECT_EQ(r.view.scrollOffset, -400);
}

TEST_F(Scrolling, ScrolledPageWithControlsIsRedrawnWhole) {
  ClearPage(r);
  r.fonts.lineHeight = 0;
  AddPicture(r, 3, 0);
  AddButton(r, "Go");
  // The page is rebuilt after SetUp has painted; forgetting the old height makes the next paint
  // set the range again even if the height comes out the same.
  ForgetLastContentHeight(r);
  Paint();
  ControlHandle button = r.page.buttons[0].control;
  ASSERT_EQ(ControlOf(button).rect.top, 1000);

  std::int32_t before = platform.paintCount();
  HandleVScroll(r, scrollcode::kLineDown);
  // The control and its record in the page must move by the same 16, or the next layout would
  // start from a stale place.
  EXPECT_EQ(ControlOf(button).rect.top, 1000 - 16);
  EXPECT_EQ(r.page.buttons[0].y, 1000 - 16);
  EXPECT_EQ(platform.paintCount() - before, 2);  // the strip, then the whole area once
  EXPECT_EQ(platform.scrollInfo().pos, 16);
}

// A page button's id is 5000 plus its index in the page's records, so 5003 is "three". Picture
// buttons count in the same sequence, while "Ok" carries an id of its own, 519.
TEST_F(ControlBarTest, OwnerDrawnButtonIsDrawnFromItsRecord) {
  AddButton(r, "zero");
  AddButton(r, "one");
  AddPictureButton(r, 1);
  // Highlighting applies to what is added after it: "three" is drawn bold, and "one", added
  // earlier, keeps the body font.
  BeginHighlight(r);
  AddButton(r, "three");
  AddButton(r, "Ok", 519);
  platform.clearLog();

  HandleDrawItem(r, 5003, 77, {0, 0, 67, 25});
  std::vector<Drawn> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  // 77 is just a surface number to recognise: the drawing must go to the surface handed in, not to
  // the window's.
  EXPECT_EQ(texts[0].surface, 77);
  EXPECT_EQ(texts[0].text, "three");
  EXPECT_EQ(texts[0].font, r.fonts.bold);
  EXPECT_EQ(texts[0].flags, textflag::kNoPrefix | textflag::kCenter);
  EXPECT_EQ(texts[0].rect.right, 67);

  platform.clearLog();
  HandleDrawItem(r, 5001, 77, {0, 0, 42, 25});
  EXPECT_EQ(Texts()[0].font, r.fonts.body);

  platform.clearLog();
  HandleDrawItem(r, 5002, 77, {0, 0, 100, 50});
  EXPECT_EQ(platform.log(), std::vector<std::string>{"bitmap @77 1703 at 0,0"});

  platform.clearLog();
  HandleDrawItem(r, 519, 77, {0, 0, 34, 25});   // drawn by the system
  HandleDrawItem(r, 5005, 77, {0, 0, 34, 25});  // no such record
  EXPECT_TRUE(platform.log().empty());
}

}  // namespace
}  // namespace qv::test
