// Start-up: the window's size and fonts from the screen, and the window
// the reader asks the platform for.
#include <gtest/gtest.h>

#include <string>

#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tests/shell/reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// The heights in the table are 92 percent of the screen cut to whole pixels, with a floor of 320,
// and the widths are three quarters of that: 768 gives 706 and 529. The rows at 600 and 599 sit on
// either side of the change from 16 to 10 points.
TEST(StartUp, TheWindowAndTheFontsFollowTheScreenHeight) {
  struct Case {
    std::int32_t screen, width, height;
    double points;
  };
  const Case cases[] = {
      {768, 529, 706, 16}, {600, 414, 552, 16}, {599, 413, 551, 10},
      {480, 330, 441, 10}, {340, 240, 320, 10}, {200, 240, 320, 10},
  };
  auto book = MakeBook({nullptr, "Start. <G>"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // The size is checked twice: as the function returns it, and below as the started reader asked
    // the platform for it.
    MainWindowSize size = MainWindowSizeFor(c.screen);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);

    // Declared before the run, so that the directory outlives it; each case starts with no state
    // file.
    ScratchDirectory dir;
    HeadlessOptions options;
    options.screenHeight = c.screen;
    ReaderRun run(book->book(), options);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.platform().windowSpec().width, c.width);
    EXPECT_EQ(run.platform().windowSpec().height, c.height);
    EXPECT_EQ(run.reader().fonts.fontSize, c.points);
  }
}

TEST(StartUp, AsksForTheMainWindowWithTheBooksTitleAndTheMenu) {
  auto book = MakeBook({nullptr, "Start. <G>"});
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  const MainWindowSpec& spec = run.platform().windowSpec();
  EXPECT_STREQ(spec.className, "QVN3Grellhaven_Zevi");
  EXPECT_STREQ(spec.caption, "Test Book");
  EXPECT_EQ(spec.x, 20);
  EXPECT_EQ(spec.y, 0);
  EXPECT_EQ(spec.iconId, 420);
  EXPECT_STREQ(spec.menuTitle, "&Menu");
  // Ids and texts go into one string, so that a changed order, a missing item or an extra one
  // fails the comparison too. The ids skip 505.
  std::string menu;
  for (std::int32_t i = 0; i < spec.menuCount; ++i)
    menu += std::to_string(spec.menu[i].id) + " " + spec.menu[i].text + "\n";
  EXPECT_EQ(menu,
            "500 Start at the &Beginning\n501 &Information\n502 &Restart\n503 &Objective\n504 &Sounds\n"
            "506 &Hints\n507 &About ...\n508 &Credits\n509 &Exit\n");
  EXPECT_TRUE(run.platform().windowExists());
  EXPECT_GT(run.platform().paintCount(), 0) << "shown and painted before the message loop";
  EXPECT_FALSE(run.reader().cycle.pageDirty());
}

}  // namespace
}  // namespace qv::test
