// The page rebuild: what it shows for each kind of paragraph, that a
// message box shown while a page is built does not start another build, and
// that a move made while that box is open is built once the build ends.
#include <gtest/gtest.h>

#include <string>

#include "script/variables.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "tests/shell/reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr const char* kTables =
    "@variable 0 Portrait picture describe P8 values 0 1\n"
    "@variable 1 Builds number limit 100 describe P8\n";

// Paragraph 9 counts its builds and, in the middle of its build, shows a
// message ("Images not allowed in title").
std::unique_ptr<bookc::CompiledBook> RebuildBook() {
  return MakeBook({nullptr, "Start. <G>", "<G>", "<G>", "<G>", nullptr, nullptr, "Eight. <G>",
                   "<r %1 1> Nine <H><l %0><J> <M \"On\" 9> <G>", "Ten. <G>"},
                  kTables);
}

bool Logged(ReaderRun& run, const std::string& line) {
  for (const std::string& l : run.platform().log())
    if (l == line) return true;
  return false;
}

bool Drawn(ReaderRun& run, const std::string& text) {
  for (const HeadlessPlatform::Drawing& d : run.platform().lastFrame())
    if (d.kind == HeadlessPlatform::Drawing::Text && d.text.find(text) != std::string::npos) return true;
  return false;
}

TEST(Rebuild, AMessageBoxDuringTheBuildDoesNotStartAnotherBuild) {
  auto book = RebuildBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(2);
  run.platform().clearLog();

  GoToParagraph(run.reader(), 9, NavigationMode::Follow);
  ASSERT_TRUE(Logged(run, "message loop paint")) << "the box's loop painted while the page was built";
  ASSERT_EQ(run.platform().messages().size(), 1u);
  EXPECT_EQ(run.platform().messages()[0].text, "Images not allowed in title");
  EXPECT_EQ(GetVariableValue(run.reader(), 1), 1) << "the paragraph was built once";
  EXPECT_FALSE(run.reader().cycle.pageDirty());
  EXPECT_FALSE(run.reader().cycle.rebuilding());
  // The page is whole: its text drawn, its button placed and shown.
  EXPECT_TRUE(Drawn(run, "Nine"));
  ControlHandle on = run.button("On");
  ASSERT_NE(on, 0);
  EXPECT_TRUE(run.platform().control(on)->visible);
  EXPECT_GT(run.platform().control(on)->rect.left, 0);
  EXPECT_FALSE(run.platform().invalid()) << "nothing is left to paint";

  run.click("On");
  EXPECT_EQ(run.nav().current, 10);
  EXPECT_EQ(run.items(), "\"Ten. \"");
}

TEST(Rebuild, AParagraphWithoutTextIsReportedAndTheLastTextShownAgain) {
  auto book = RebuildBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(8);
  run.platform().clearMessages();

  GoToParagraph(run.reader(), 11, NavigationMode::Follow);  // past the book's last paragraph
  ASSERT_EQ(run.platform().messages().size(), 1u);
  EXPECT_EQ(run.platform().messages()[0].text, "Paragraph 11 does not exist");
  EXPECT_EQ(run.nav().current, 11);
  EXPECT_EQ(run.items(), "\"Eight. \"");
}

TEST(Rebuild, TheCharacterPageStandsInWhileAnIntroPageWaits) {
  auto book = RebuildBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());  // presents; the title page is pending
  run.choose(cmd::kInformation);
  EXPECT_TRUE(run.reader().pages.characterPage);
  EXPECT_EQ(run.nav().builtInPage, 2) << "still pending";
  run.choose(cmd::kObjective);  // a paragraph with text: the pending page wins
  EXPECT_EQ(run.nav().builtInPage, 1);
  EXPECT_NE(run.items().find("\"Test Book\""), std::string::npos);
}

TEST(Rebuild, APageTheReaderAsksForShowsOverTheCharacterAndHintsPages) {
  auto book = RebuildBook();
  struct Case {
    const char* name;
    std::int32_t from;  // a menu item leading to a paragraph without text
    std::int32_t ask;   // the bar's ? or a menu item
    const char* shows;
  };
  const Case cases[] = {
      {"help from Information", cmd::kInformation, cmd::kHelp, "Displays this screen"},
      {"version from Information", cmd::kInformation, cmd::kAbout, "alphanumerical code"},
      {"sound from Hints", cmd::kHints, cmd::kSounds, "\"Ok\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    run.startAt(8);
    run.choose(c.from);
    run.choose(c.ask);
    EXPECT_NE(run.items().find(c.shows), std::string::npos) << run.items();
    EXPECT_EQ(run.nav().builtInPage, 0) << "nothing is left pending";
    EXPECT_FALSE(run.nav().mainStory);
    // Rtrn leads back to the story, not to the page asked for.
    run.platform().sendMessage(WindowMessage::Command, cmd::kReturn);
    EXPECT_EQ(run.nav().current, 8);
    EXPECT_EQ(run.items(), "\"Eight. \"");
  }
}

// A box with no owner leaves the main window usable: the reader can click
// the bar or choose from the menu while a page is still being built. The
// move that makes must not be lost when the build ends.
std::unique_ptr<bookc::CompiledBook> MoveDuringBuildBook() {
  return MakeBook({nullptr, "Start. <G>", "Restart. <G>", "Objective. <G>", "Credits. <G>", nullptr, nullptr,
                   "Eight. <G>", "<r %1 1> Nine <H><l %0><J> <G>"},
                  kTables);
}

void Act(ReaderRun& run, std::int32_t id, bool onTheBar) {
  if (onTheBar) {
    ControlHandle button = run.platform().findControl(id);
    ASSERT_NE(button, 0);
    ASSERT_TRUE(run.platform().control(button)->enabled);
    run.platform().click(button);
  } else {
    run.choose(id);
  }
}

TEST(Rebuild, AMoveMadeWhileABoxOfTheBuildIsOpenIsBuiltAfterIt) {
  auto book = MoveDuringBuildBook();
  struct Case {
    const char* name;
    std::int32_t id;
    bool onTheBar;
    std::int16_t current;  // where the reader is afterwards
    const char* shows;
  };
  const Case cases[] = {
      {"menu Restart", cmd::kRestart, false, 3, "Restart."},
      {"bar Rtrn", cmd::kReturn, true, 8, "Eight."},
      {"bar Info, a page of the reader's own", cmd::kInformation, true, 6, "You have the following items"},
      {"bar ?, a built-in page", cmd::kHelp, true, 9, "Displays this screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    run.startAt(8);
    run.choose(cmd::kObjective);  // a side trip, so that Rtrn leads back to 8
    int acted = 0;
    run.platform().setWhileBoxOpen([&](const HeadlessPlatform::Message&) {
      if (acted++ == 0) Act(run, c.id, c.onTheBar);
    });
    GoToParagraph(run.reader(), 9, NavigationMode::Follow);

    EXPECT_EQ(acted, 1);
    EXPECT_EQ(run.nav().current, c.current);
    EXPECT_NE(run.items().find(c.shows), std::string::npos) << run.items();
    EXPECT_TRUE(Drawn(run, c.shows)) << "the screen shows it";
    EXPECT_FALSE(Drawn(run, "Nine"));
    EXPECT_FALSE(run.reader().cycle.pageDirty());
    EXPECT_FALSE(run.platform().invalid()) << "nothing is left to paint";
    // The bar matches the page shown: Rtrn only off the main story.
    ControlHandle rtrn = run.platform().findControl(cmd::kReturn);
    EXPECT_EQ(run.platform().control(rtrn)->enabled, !run.nav().mainStory);
  }
}

// A move made while a box of the build is open changes the current
// paragraph at once; a restart point that the rest of the text records
// still leads back to the paragraph whose text records it.
TEST(Rebuild, ARestartPointRecordedAfterAMoveDuringTheBuildNamesTheBuiltParagraph) {
  std::string tables = std::string(kTables) + "@restart 0 P2\n";
  auto book = MakeBook({nullptr, "Start. <G>", "Restart. <G>", "Objective. <G>", "Credits. <G>", nullptr, nullptr,
                        "Eight. <G>", "Nine <H><l %0><J> <s *0 > <G>"},
                       tables);
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(8);
  run.platform().setWhileBoxOpen([&](const HeadlessPlatform::Message&) {
    run.platform().setWhileBoxOpen(nullptr);
    run.choose(cmd::kRestart);
  });
  GoToParagraph(run.reader(), 9, NavigationMode::Follow);
  EXPECT_EQ(run.nav().current, 3) << "the move made during the build is shown";
  EXPECT_TRUE(IsReached(run.reader(), 0));
  EXPECT_EQ(RestartParagraph(run.reader(), 0), 9 - 1) << "written one less than the paragraph that records it";
}

TEST(Rebuild, APageWhoseEveryBuildIsMetByAMoveStillEnds) {
  // The objective's every build shows a box, and while it is open the reader
  // asks for the objective again.
  auto book = MakeBook({nullptr, "Start. <G>", "Restart. <G>", "<r %1 1> Objective <H><l %0><J> <G>", "<G>",
                        nullptr, nullptr, "Eight. <G>"},
                       kTables);
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(8);
  run.platform().setWhileBoxOpen([&](const HeadlessPlatform::Message&) { run.choose(cmd::kObjective); });
  run.choose(cmd::kObjective);
  std::int32_t builds = GetVariableValue(run.reader(), 1);
  EXPECT_GT(builds, 1) << "each move made during a build is built";
  EXPECT_LT(builds, 50) << "but not for ever";
  EXPECT_TRUE(Drawn(run, "Objective"));

  run.platform().setWhileBoxOpen(nullptr);
  run.choose(cmd::kRestart);
  EXPECT_EQ(run.items(), "\"Restart. \"");
  EXPECT_FALSE(run.reader().cycle.pageDirty());
}

// The credits page's blurb overflows the page buffer, so that its every
// build shows "Page buffer Overflow". bookc refuses such a header: the
// tables are changed after it.
struct OverflowingCreditsBook {
  OverflowingCreditsBook() : compiled(MakeBook({nullptr, "Start. <G>", "Restart. <G>", "Objective. <G>", "<G>"})) {
    for (int i = 0; i < 300; ++i) blurb += " Too long.";
    book = compiled->book();
    book.header.blurb = blurb.c_str();
  }
  std::unique_ptr<bookc::CompiledBook> compiled;
  std::string blurb;
  Book book;
};

TEST(Rebuild, ATickOrAPageAskedForWhileAnIntroPageIsBuiltIsShownAfterIt) {
  OverflowingCreditsBook overflowing;
  const Book& book = overflowing.book;
  struct Case {
    const char* name;
    bool tick;  // else the bar's ?
    const char* shows;
  };
  const Case cases[] = {
      // The tick that ends the intro came while the credits page was built:
      // the objective chosen during the intro follows at once.
      {"the intro timer", true, "Objective."},
      {"the bar's ?", false, "Displays this screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReaderRun run(book);
    ASSERT_TRUE(run.start());                 // presents
    ASSERT_TRUE(run.platform().fireTimer());  // title; the timer runs again
    ASSERT_EQ(run.nav().builtInPage, kCreditsPage);
    run.platform().setWhileBoxOpen([&](const HeadlessPlatform::Message& box) {
      if (box.text != "Page buffer Overflow") return;
      run.platform().setWhileBoxOpen(nullptr);
      if (c.tick) {
        EXPECT_TRUE(run.platform().fireTimer());
      } else {
        Act(run, cmd::kHelp, true);
      }
    });
    run.choose(cmd::kObjective);  // the credits page, still pending, is built

    ASSERT_FALSE(run.platform().messages().empty());
    EXPECT_EQ(run.platform().messages().back().text, "Page buffer Overflow");
    EXPECT_NE(run.items().find(c.shows), std::string::npos) << run.items();
    EXPECT_TRUE(Drawn(run, c.shows));
    EXPECT_EQ(run.nav().builtInPage, 0);
    EXPECT_FALSE(run.reader().cycle.pageDirty());
    EXPECT_EQ(run.platform().timerMilliseconds(kIntroTimer), c.tick ? 0 : kIntroTimerMs)
        << "a tick stops the timer; ? leaves the title page's running";
  }
}

}  // namespace
}  // namespace qv::test
