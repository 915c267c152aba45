// The moves: which of them follow the main story, which are side trips,
// that each rebuilds the page before it returns, and the Next and Prev
// targets.
#include <gtest/gtest.h>

#include <string>

#include "shell/navigation.h"
#include "shell/reader.h"
#include "tests/shell/reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// Entry k of the list is paragraph k + 1. The targets written in paragraph 9 are one below the
// paragraph they reach, so its 10 means 11 and its 7 means 8.
std::unique_ptr<bookc::CompiledBook> NavigationBook() {
  return MakeBook({nullptr, "Start. <G>", "<G>", "<G>", "<G>", nullptr, nullptr, "Eight. <G>",
                   "Nine. <n 10> <p 7> <G>", "Ten. <G>", "Eleven. <G>"});
}

// Each case goes from paragraph 9 to 10, so a return paragraph of 10 means that it moved along and
// 9 that it stayed.
struct MoveCase {
  const char* name;
  bool mainStoryBefore;
  NavigationMode mode;
  std::int16_t returnAfter;
  bool mainStoryAfter;
};

// Follow keeps the kind of trip and moves the return paragraph in the main story alone. MainStory
// sets both whatever came before, and SideTrip leaves the return paragraph where it was.
TEST(Navigation, GoToParagraphFollowsTheMainStoryOrMakesASideTrip) {
  const MoveCase cases[] = {
      {"follow in the main story", true, NavigationMode::Follow, 10, true},
      {"follow on a side trip", false, NavigationMode::Follow, 9, false},
      {"main story from the main story", true, NavigationMode::MainStory, 10, true},
      {"main story ends a side trip", false, NavigationMode::MainStory, 10, true},
      {"side trip from the main story", true, NavigationMode::SideTrip, 9, false},
      {"side trip from a side trip", false, NavigationMode::SideTrip, 9, false},
  };
  auto book = NavigationBook();
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    run.startAt(9);
    // Forced by hand because startAt always ends in the main story. The return paragraph is 9 in
    // every case.
    run.nav().mainStory = c.mainStoryBefore;
    // Any value but 0 would do; it shows that the move scrolls the new page back to its top.
    run.reader().view.scrollOffset = -32;
    std::int32_t paints = run.platform().paintCount();

    GoToParagraph(run.reader(), 10, c.mode);
    EXPECT_EQ(run.nav().current, 10);
    EXPECT_EQ(run.nav().returnParagraph, c.returnAfter);
    EXPECT_EQ(run.nav().mainStory, c.mainStoryAfter);
    EXPECT_EQ(run.reader().view.scrollOffset, 0);
    // Rebuilt and painted before the move returned.
    EXPECT_FALSE(run.reader().cycle.pageDirty());
    EXPECT_GT(run.platform().paintCount(), paints);
    EXPECT_EQ(run.items(), "\"Ten. \"");
  }
}

TEST(Navigation, SideTripToLeavesTheReturnParagraph) {
  auto book = NavigationBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  // Takes the real paragraph number, unlike the targets written in a text, so 11 is "Eleven."
  SideTripTo(run.reader(), 11);
  EXPECT_EQ(run.nav().current, 11);
  EXPECT_EQ(run.nav().returnParagraph, 9);
  EXPECT_FALSE(run.nav().mainStory);
  EXPECT_EQ(run.items(), "\"Eleven. \"");
}

TEST(Navigation, ABuiltInPageShowsWithoutTouchingTheParagraphs) {
  auto book = NavigationBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  // Page 4 is the help page. The menu's help command makes it a side trip, but this call alone
  // leaves mainStory true, so marking the trip is the caller's task.
  ShowBuiltInPage(run.reader(), 4);
  EXPECT_EQ(run.nav().current, 9);
  EXPECT_EQ(run.nav().returnParagraph, 9);
  EXPECT_TRUE(run.nav().mainStory);
  EXPECT_EQ(run.nav().builtInPage, 0);
  EXPECT_NE(run.items().find("Displays this screen"), std::string::npos);
}

TEST(Navigation, APendingIntroPageIsShownInsteadOfTheNewParagraph) {
  auto book = NavigationBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());  // the presents page; the title page is pending
  ASSERT_EQ(run.nav().builtInPage, 2);
  // The move is recorded at once, but the rebuild takes the pending title page first. The current
  // paragraph and the visible page therefore differ until the intro is over.
  GoToParagraph(run.reader(), 10, NavigationMode::Follow);
  EXPECT_EQ(run.nav().current, 10);
  EXPECT_EQ(run.nav().builtInPage, 1) << "the title page was built";
  EXPECT_NE(run.items().find("\"Test Book\""), std::string::npos) << run.items();
  run.platform().fireTimer();  // the credits page
  run.platform().fireTimer();  // nothing pending: no timer
  EXPECT_EQ(run.nav().builtInPage, 0);
  EXPECT_NE(run.items().find("INSTRUCTIONS"), std::string::npos);
}

TEST(Navigation, NextAndPrevFollowTheTargetsOfThePage) {
  auto book = NavigationBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  Reader& r = run.reader();
  EXPECT_EQ(r.targets.next.kind, TargetKind::Paragraph);
  EXPECT_EQ(r.targets.next.value, 10);
  // Place 5 on the bar is Next and place 4 is Prev.
  const HeadlessPlatform::Control* next = run.platform().control(r.bar.buttons[5]);
  const HeadlessPlatform::Control* prev = run.platform().control(r.bar.buttons[4]);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(prev, nullptr);
  EXPECT_TRUE(next->enabled);
  EXPECT_TRUE(prev->enabled);

  run.platform().click(r.bar.buttons[5]);
  EXPECT_EQ(r.nav.current, 11) << "the written 10 leads to paragraph 11";
  EXPECT_EQ(r.targets.next.kind, TargetKind::None) << "the rebuild cleared the targets";
  EXPECT_FALSE(run.platform().control(r.bar.buttons[5])->enabled);
  EXPECT_FALSE(run.platform().control(r.bar.buttons[4])->enabled);

  // The targets went when paragraph 11 was built, so 9 has to be shown again before Prev has
  // somewhere to go.
  GoToParagraph(r, 9, NavigationMode::Follow);
  run.platform().click(r.bar.buttons[4]);
  EXPECT_EQ(r.nav.current, 8);
  EXPECT_EQ(r.nav.returnParagraph, 8) << "Prev follows the main story";
}

}  // namespace
}  // namespace qv::test
