#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"

namespace qv::test {
namespace {

// A 400 x 500 client: right limit 376, text area bottom 475, scroll page 457.
// Body text 10 pixels a character (font #2), bold 11 (font #1), 21 high.
class Layout : public PageTest {
 protected:
  std::vector<Drawn> PaintedTexts() {
    platform.clearLog();
    Paint();
    return Texts();
  }
  static std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
};

TEST_F(Layout, OneLineIsQueuedAndDrawnByTheFinalFlush) {
  AddText(r, "Hello world");
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Hello world");
  EXPECT_EQ(texts[0].font, r.fonts.body);
  EXPECT_EQ(texts[0].flags, kQueuedFlags);
  EXPECT_EQ(texts[0].rect.left, 24);
  EXPECT_EQ(texts[0].rect.top, 0);
  EXPECT_EQ(texts[0].rect.right, 376);
  EXPECT_EQ(texts[0].rect.bottom, 21);
  // Content height 22 (the line and one pixel) fits the page of 457.
  EXPECT_EQ(LogWith("scroll set"), std::vector<std::string>{"scroll set mask 0xf min 0 max 456 page 457 pos 0 redraw"});
}

TEST_F(Layout, PendingLineIsPlacedByItsAlignment) {
  struct Case {
    std::int32_t alignment, x;
  } cases[] = {{0, 24}, {1, 138}, {2, 276}};  // a line of 100 with the right limit 376
  for (const Case& c : cases) {
    ClearPage(r);
    SetAlignment(r, c.alignment);
    AddText(r, "abcdefghij");
    std::vector<Drawn> texts = PaintedTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.left, c.x) << c.alignment;
    EXPECT_EQ(texts[0].flags, kQueuedFlags) << c.alignment;  // placed by x, not by a flag
  }
}

TEST_F(Layout, FullLinesAreDrawnAtOnceAndTheLastPieceIsQueued) {
  // Seven words of 100 pixels: three to a line (400 would reach 352 of room).
  SetAlignment(r, 1);
  AddText(r, Repeat("aaaaaaaaa ", 7).c_str());
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 3u);
  unsigned atOnce = kQueuedFlags | textflag::kCenter;
  EXPECT_EQ(texts[0].flags, atOnce);
  EXPECT_EQ(texts[0].rect.left, 24);
  EXPECT_EQ(texts[0].rect.top, 0);
  EXPECT_EQ(texts[0].text.size(), 30u);
  EXPECT_EQ(texts[1].flags, atOnce);
  EXPECT_EQ(texts[1].rect.top, 22);
  EXPECT_EQ(texts[2].flags, kQueuedFlags);
  EXPECT_EQ(texts[2].rect.left, 138);
  EXPECT_EQ(texts[2].rect.top, 44);
  EXPECT_EQ(texts[2].text, "aaaaaaaaa ");
}

TEST_F(Layout, APieceAfterOtherItemsIsQueuedWithThem) {
  AddBitmap(r, 1112);  // 40 wide, stays on the line
  AddText(r, Repeat("aaaaaaaaa ", 4).c_str());
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].flags, kQueuedFlags);  // shares the first line with the picture
  EXPECT_EQ(texts[0].rect.left, 64);
  EXPECT_EQ(texts[0].text.size(), 30u);
  EXPECT_EQ(texts[1].rect.top, 23);  // the line is as tall as the picture (22) and one more
}

TEST_F(Layout, AWordTooWideForTheRoomLeftGoesToTheNextLine) {
  AddText(r, Repeat("a", 30).c_str());  // x 324 after it
  BeginHighlight(r);
  AddText(r, "bbbbbbbbbb");  // 110 in bold, 52 left
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, Repeat("a", 30));  // the line above is drawn first
  EXPECT_EQ(texts[1].text, "bbbbbbbbbb");
  EXPECT_EQ(texts[1].font, r.fonts.bold);
  EXPECT_EQ(texts[1].rect.left, 24);
  EXPECT_EQ(texts[1].rect.top, 22);
}

TEST_F(Layout, TabAdvancesToTheNextStopFromTheClientEdge) {
  AddTab(r);  // 24 -> 28 with a tab width of 14
  AddText(r, "ab");
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect.left, 28);
}

TEST_F(Layout, TabThatWouldReachTheRightLimitDoesNothing) {
  AddText(r, Repeat("a", 34).c_str());  // x 364: the next stop, 378, is past 376
  AddTab(r);
  AddText(r, "b");  // still fits in the 12 left
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "b");
  EXPECT_EQ(texts[1].rect.left, 364);
  EXPECT_EQ(texts[1].rect.top, 0);
}

TEST_F(Layout, PictureEndsItsLineUnlessKeptOnIt) {
  struct Case {
    std::uint8_t keep;
    std::int32_t textX, textY, textBottom;
  } cases[] = {{0, 24, 30, 51}, {1, 64, 0, 30}};  // picture 0 is 40 x 30
  for (const Case& c : cases) {
    ClearPage(r);
    AddPicture(r, 0, c.keep);
    AddText(r, "x");
    std::vector<Drawn> texts = PaintedTexts();
    EXPECT_EQ(LogWith("bitmap"), std::vector<std::string>{"bitmap @1 1100 at 24,0"});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.left, c.textX) << int(c.keep);
    EXPECT_EQ(texts[0].rect.top, c.textY) << int(c.keep);
    EXPECT_EQ(texts[0].rect.bottom, c.textBottom) << int(c.keep);  // kept: the line is as tall as the picture
  }
}

TEST_F(Layout, PictureWiderThanTheLineStillGoesAtTheLeftMargin) {
  AddText(r, "a");
  AddPicture(r, 6, 0);  // 900 wide
  AddText(r, "b");
  PaintedTexts();
  EXPECT_EQ(LogWith("bitmap"), std::vector<std::string>{"bitmap @1 1708 at 24,21"});
  EXPECT_EQ(Texts().back().rect.top, 37);  // the picture's line is the base line height
}

TEST_F(Layout, MissingBitmapTakesALineOfItsOwn) {
  AddText(r, "a");
  AddPicture(r, 7, 1);  // no such bitmap: as wide as the room from the client edge
  AddText(r, "b");
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(LogWith("bitmap").empty());
  EXPECT_EQ(texts[1].rect.top, 38);  // a's line (21), then the picture's (base 16, no height of its own, + 1)
}

TEST_F(Layout, ParagraphBreakLeavesOneBlankLine) {
  AddPicture(r, 2, 1);  // a line 20 high
  AddParagraphBreak(r);
  AddText(r, "x");
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect.top, 40);
}

TEST_F(Layout, EmptyLineBreaksStillMoveDown) {
  r.fonts.lineHeight = 16;
  AddLineBreak(r);
  AddLineBreak(r);
  AddText(r, "x");
  EXPECT_EQ(PaintedTexts()[0].rect.top, 32);
}

TEST_F(Layout, ButtonThatDoesNotFitStartsANewLine) {
  AddText(r, Repeat("a", 30).c_str());  // x 324, 52 left
  AddButton(r, "Go on");                // 62 wide
  PaintedTexts();
  ControlHandle button = r.page.buttons[0].control;
  EXPECT_EQ(ControlOf(button).rect.left, 24);
  EXPECT_EQ(ControlOf(button).rect.top, 21);
  EXPECT_EQ(ControlOf(button).rect.width(), 62);
  EXPECT_EQ(r.page.buttons[0].x, 24);
  EXPECT_EQ(r.page.buttons[0].y, 21);
}

TEST_F(Layout, ControlsSitSideBySideWithTheirGaps) {
  AddButton(r, "A");       // 22 wide, then 2
  AddPictureButton(r, 2);  // 30 wide, no gap after
  AddEntryBox(r, 1);       // 16 wide
  PaintedTexts();
  EXPECT_EQ(r.page.buttons[0].x, 24);
  EXPECT_EQ(r.page.buttons[1].x, 48);
  EXPECT_EQ(r.page.entries[0].x, 78);
  EXPECT_EQ(platform.focus(), r.page.entries[0].control);
}

TEST_F(Layout, ControlReachingTheBarIsHidden) {
  // A button of 25 at y 0 shows only while 25 is above the text area's bottom.
  struct Case {
    std::int32_t clientHeight;
    bool shown;
  } cases[] = {{51, true}, {50, false}};
  for (const Case& c : cases) {
    ClearPage(r);
    HandleSize(r, 400, c.clientHeight);
    r.fonts.lineHeight = 0;
    AddButton(r, "Go");
    Paint();
    EXPECT_EQ(ControlOf(r.page.buttons[0].control).visible, c.shown) << c.clientHeight;
  }
}

TEST_F(Layout, ScrollMaximumShowsWholePages) {
  HandleSize(r, 400, 443);  // scroll page 400
  struct Case {
    std::int16_t picture;
    std::int32_t maximum;
  } cases[] = {{3, 1200}, {4, 399}, {5, 800}};  // content 1000, 300, 800
  for (const Case& c : cases) {
    ClearPage(r);
    ForgetLastContentHeight(r);
    r.fonts.lineHeight = 0;
    AddPicture(r, c.picture, 0);
    Paint();
    EXPECT_EQ(r.view.scrollMaximum, c.maximum) << c.picture;
    EXPECT_EQ(platform.scrollInfo().max, c.maximum) << c.picture;
    EXPECT_EQ(platform.scrollInfo().page, 400) << c.picture;
  }
}

TEST_F(Layout, ScrollRangeIsSetOnlyWhenContentOrPageChanged) {
  AddText(r, "x");
  Paint();
  platform.clearLog();
  Paint();
  EXPECT_TRUE(LogWith("scroll set").empty());  // same content, same page

  ForgetLastContentHeight(r);  // as a rebuild does: set again even for the same height
  Paint();
  EXPECT_EQ(LogWith("scroll set").size(), 1u);

  ClearPage(r);
  ForgetLastContentHeight(r);
  platform.clearLog();
  Paint();  // an empty page's height is 0, as forgotten
  EXPECT_TRUE(LogWith("scroll set").empty());
}

TEST_F(Layout, ScrollRangeChangeWhileScrolledReturnsToTheTop) {
  AddButton(r, "Go");
  Paint();
  r.view.scrollOffset = -16;
  AddLineBreak(r);
  AddText(r, "more");  // a new content height
  platform.clearLog();
  std::int32_t before = platform.paintCount();
  window.onPaint();
  EXPECT_EQ(r.view.scrollOffset, 0);
  EXPECT_EQ(platform.scrollInfo().pos, 0);
  EXPECT_GE(platform.paintCount() - before, 2);  // redrawn from the top at once
  EXPECT_EQ(ControlOf(r.page.buttons[0].control).rect.top, 0);
}

TEST_F(Layout, TitleIsInvertedOnlyWhenUnscrolled) {
  AddTitleText(r, "The Tower");
  AddText(r, "x");
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "The Tower");
  EXPECT_EQ(texts[0].font, r.fonts.bold);
  EXPECT_EQ(texts[0].flags, textflag::kNoPrefix | textflag::kSingleLine | textflag::kCenter);
  EXPECT_EQ(texts[0].rect.left, 0);
  EXPECT_EQ(texts[0].rect.right, 400);
  EXPECT_EQ(LogWith("invert"), std::vector<std::string>{"invert @1 (0,0)-(400,21)"});
  EXPECT_EQ(texts[1].rect.top, 21);

  r.view.scrollOffset = -16;  // one line step down
  platform.clearLog();
  window.onPaint();
  EXPECT_TRUE(LogWith("invert").empty());
  EXPECT_EQ(Texts()[0].rect.top, -16);
}

TEST_F(Layout, TitleShowsOnlyWhatFitsTheLine) {
  AddTitleText(r, (Repeat("bbbbbbbbb ", 5)).c_str());  // bold: 110 a word, 376 of room
  EXPECT_EQ(PaintedTexts()[0].text, Repeat("bbbbbbbbb ", 3));
}

TEST_F(Layout, MovedControlsAskForOneSecondPaint) {
  AddButton(r, "Go");
  std::int32_t before = platform.paintCount();
  platform.clearLog();
  Paint();
  EXPECT_EQ(platform.paintCount() - before, 2);
  std::vector<std::string> moves = LogWith("move");
  EXPECT_EQ(moves.size(), 1u);  // the second paint moves nothing

  before = platform.paintCount();
  Paint();
  EXPECT_EQ(platform.paintCount() - before, 1);
}

TEST_F(Layout, OwnerDrawnButtonsAreDrawnAfterThePaint) {
  BeginHighlight(r);
  AddButton(r, "Go");
  platform.clearLog();
  Paint();
  ControlHandle button = r.page.buttons[0].control;
  std::vector<Drawn> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().surface, 1000 + button);
  EXPECT_EQ(texts.back().text, "Go");
  EXPECT_EQ(texts.back().font, r.fonts.bold);
}

TEST_F(Layout, ControlFarDownThePageAsksForOnlyOneSecondPaint) {
  for (int i = 0; i < 33; ++i) AddPicture(r, 3, 0);  // 33,000 down: past what a record's y holds
  AddButton(r, "Go");
  std::int32_t before = platform.paintCount();
  Paint();
  EXPECT_EQ(platform.paintCount() - before, 2);
}

TEST_F(Layout, WindowWithoutRoomForAScrollPageStillPaints) {
  struct Case {
    std::int32_t width, height, maximum;
  } cases[] = {{400, 43, 22}, {0, 0, 22}};  // page size 0, and a minimised window's -43
  for (const Case& c : cases) {
    ClearPage(r);
    ForgetLastContentHeight(r);
    HandleSize(r, c.width, c.height);
    AddText(r, "x");
    Paint();
    EXPECT_EQ(r.view.scrollMaximum, c.maximum) << c.height;
    EXPECT_EQ(AllTextDrawn().back(), 'x');
  }
}

TEST_F(Layout, TabWithoutTabStopsDoesNothing) {
  r.fonts.tabWidth = 0;  // a default font that reports no average width
  AddTab(r);
  AddText(r, "ab");
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect.left, 24);
}

// --- what the line could not hold ---

TEST_F(Layout, WordWiderThanTheWholeLineIsCutAtTheRightLimit) {
  std::string word(50, 'w');  // 500 of 352 room
  AddText(r, ("ab " + word + " cd").c_str());
  std::vector<Drawn> texts = PaintedTexts();
  EXPECT_EQ(AllTextDrawn(), "ab " + word + " cd");
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[1].text, std::string(35, 'w'));  // 350 < 352
  EXPECT_EQ(texts[1].rect.left, 24);
  for (const Drawn& d : texts) EXPECT_LE(d.rect.left + 10 * static_cast<int>(d.text.size()), 376) << d.text;
}

TEST_F(Layout, TextInANarrowWindowIsPlacedACharacterALine) {
  r.view.textArea = {0, 0, 30, 475};  // right limit 6: no room at all
  AddText(r, "abc de");
  std::vector<Drawn> texts = PaintedTexts();
  EXPECT_EQ(AllTextDrawn(), "abc de");
  EXPECT_EQ(texts.size(), 6u);
}

TEST_F(Layout, FullPendingLineOfAFlushLeftLineIsDrawnWhereItStands) {
  // 13 entries on one line: a b c d e f g alternating body and bold.
  const char* letters[] = {"a", "b", "c", "d", "e", "f", "g"};
  for (int i = 0; i < 7; ++i) {
    if (i > 0) (i % 2 == 1) ? BeginHighlight(r) : EndHighlight(r);
    AddText(r, letters[i]);
  }
  EndHighlight(r);
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 7u);
  std::int32_t x = 24;
  for (int i = 0; i < 7; ++i) {
    bool bold = i % 2 == 1;
    EXPECT_EQ(texts[i].text, letters[i]);
    EXPECT_EQ(texts[i].rect.left, x) << letters[i];
    EXPECT_EQ(texts[i].rect.top, 0) << letters[i];
    EXPECT_EQ(texts[i].font, bold ? r.fonts.bold : r.fonts.body) << letters[i];
    x += bold ? 11 : 10;
  }
}

TEST_F(Layout, FullPendingLineOfACentredLineEndsTheLine) {
  SetAlignment(r, 1);
  const char* letters[] = {"a", "b", "c", "d", "e", "f", "g"};
  for (int i = 0; i < 7; ++i) {
    if (i > 0) (i % 2 == 1) ? BeginHighlight(r) : EndHighlight(r);
    AddText(r, letters[i]);
  }
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 7u);
  // a to e fill the ten entries: 52 wide, centred at 162; f and g, 21 wide, at 177 below.
  std::int32_t expectX[] = {162, 172, 183, 193, 204, 177, 188};
  std::int32_t expectY[] = {0, 0, 0, 0, 0, 22, 22};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(texts[i].rect.left, expectX[i]) << letters[i];
    EXPECT_EQ(texts[i].rect.top, expectY[i]) << letters[i];
  }
}

TEST_F(Layout, LineTextStoreNeverOverflows) {
  OpenWindow(4000, 500);  // right limit 3976: lines far longer than the store's 200
  std::string text = Repeat("abcd ", 60);  // 300 characters, 3000 wide
  AddTab(r);
  AddText(r, text.c_str());
  std::vector<Drawn> texts = PaintedTexts();
  EXPECT_EQ(AllTextDrawn(), text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rect.left, 28);
  EXPECT_EQ(texts[0].text, Repeat("abcd ", 39));  // cut after its last space within 199
  EXPECT_EQ(texts[1].rect.top, 22);
}

TEST_F(Layout, PiecesBeyondTheStoreOnAFlushLeftLineStayOnIt) {
  OpenWindow(4000, 500);
  std::string first = Repeat("abcd ", 30), second = Repeat("efgh ", 20);  // 151 + 101 characters stored
  AddText(r, first.c_str());
  BeginHighlight(r);
  AddText(r, second.c_str());
  std::vector<Drawn> texts = PaintedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, second);
  EXPECT_EQ(texts[1].rect.left, 24 + 1500);
  EXPECT_EQ(texts[1].rect.top, 0);
  EXPECT_EQ(texts[1].font, r.fonts.bold);
}

TEST_F(Layout, ManyControlsOnOneLineAreAllPlaced) {
  OpenWindow(4000, 500);
  for (int i = 0; i < 15; ++i) AddButton(r, "b");  // 22 wide each, 2 apart
  PaintedTexts();
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(r.page.buttons[i].x, 24 + 24 * i) << i;
    EXPECT_EQ(r.page.buttons[i].y, 0) << i;
  }
}

}  // namespace
}  // namespace qv::test
