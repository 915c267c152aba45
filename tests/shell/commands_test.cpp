// What the menu, the bar, the page buttons, the entry boxes and the timer
// do.
#include <gtest/gtest.h>

#include <string>

#include "page/page.h"
#include "script/variables.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "tests/shell/reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// Restart point 0 names paragraph 9, the paragraph that most tests here start from.
constexpr const char* kTables =
    "@variable 0 Lamp text describe P8 values unlit lit\n"
    "@variable 1 Key text describe P8\n"
    "@restart 0 P9\n";

// Entry k of the list is paragraph k + 1. Targets written in the text are one below the paragraph
// they reach: 10 after "Onward" leads to 11, and the bow box's 10 and 11 lead to 11 and 12. The
// tests use the real paragraph numbers. Paragraph 9 holds the hotwords and the entry box, and
// showing it also marks restart point 0 as reached and variable 1 as held.
std::unique_ptr<bookc::CompiledBook> CommandsBook() {
  return MakeBook({nullptr, "Start. <G>", "Restart. <u *0 \"Back\">{<U>} <G>", "Objective. <G>", "Credits. <G>",
                   "Information. <M \"Onward\" 10> <G>", "Hints. <G>", "Eight. <G>",
                   "<s *0 > <R %0 1> <N %1> Nine. <M \"Follow\" 9> <g \"Aside\" 10> <S (bow) 10 11> <G>",
                   "Ten. <G>", "Eleven. <G>", "Twelve. <G>"},
                  kTables);
}

// A missing control counts as disabled, so a false result does not prove that the button is there.
bool Enabled(ReaderRun& run, std::int32_t barId) {
  const HeadlessPlatform::Control* c = run.platform().control(run.platform().findControl(barId));
  return c != nullptr && c->enabled;
}

// The current field is the paragraph the reader stands on after the command. It stays at 9 where a
// built-in page is shown, because such a page is not a paragraph.
struct MenuCase {
  const char* name;
  std::int32_t id;
  std::int16_t current;
  const char* shows;  // a piece of the page it leads to
};

// Paragraphs 3 to 7 have text in this book, so five commands move to them. The last three show
// built-in pages and leave the current paragraph alone, yet they count as side trips just the
// same.
TEST(Commands, MenuItemsAndBarButtonsAreSideTripsThatRtrnEnds) {
  const MenuCase cases[] = {
      {"Information", cmd::kInformation, 6, "Information."},
      {"Restart", cmd::kRestart, 3, "Restart."},
      {"Objective", cmd::kObjective, 4, "Objective."},
      {"Hints", cmd::kHints, 7, "Hints."},
      {"Credits", cmd::kCredits, 5, "Credits."},
      {"Sounds", cmd::kSounds, 9, "button1\"Ok\""},
      {"About", cmd::kAbout, 9, "alphanumerical code"},
      {"the bar's ?", cmd::kHelp, 9, "Displays this screen"},
  };
  auto book = CommandsBook();
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    run.startAt(9);
    // Checked before the command, so that the enabled button found later is known to be the side
    // trip's doing.
    ASSERT_FALSE(Enabled(run, cmd::kReturn)) << "Rtrn is off in the main story";

    run.choose(c.id);
    EXPECT_EQ(run.nav().current, c.current);
    EXPECT_EQ(run.nav().returnParagraph, 9);
    EXPECT_FALSE(run.nav().mainStory);
    EXPECT_NE(run.items().find(c.shows), std::string::npos) << run.items();
    EXPECT_TRUE(Enabled(run, cmd::kReturn));

    run.platform().click(run.platform().findControl(cmd::kReturn));
    EXPECT_EQ(run.nav().current, 9);
    EXPECT_TRUE(run.nav().mainStory);
    EXPECT_NE(run.items().find("Nine."), std::string::npos);
  }
}

TEST(Commands, FollowHotwordsStaySideTripsUntilRtrn) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  run.click("Follow");  // in the main story the return paragraph moves along
  EXPECT_EQ(run.nav().returnParagraph, 10);
  // Puts both the current and the return paragraph back to 9 before the second half, which needs a
  // known place to return to.
  GoToParagraph(run.reader(), 9, NavigationMode::MainStory);

  run.choose(cmd::kInformation);
  // The same kind of hotword now moves the current paragraph to 11 but leaves the return paragraph
  // at 9. Rtrn therefore goes straight to 9, not back to the information page.
  run.click("Onward");
  EXPECT_EQ(run.nav().current, 11);
  EXPECT_EQ(run.nav().returnParagraph, 9);
  EXPECT_FALSE(run.nav().mainStory);
  run.platform().click(run.platform().findControl(cmd::kReturn));
  EXPECT_EQ(run.nav().current, 9);
}

// The button is disabled here, so the command is sent to the window directly. An unchanged paint
// count shows that the page was not even rebuilt.
TEST(Commands, RtrnInTheMainStoryDoesNothing) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  std::int32_t paints = run.platform().paintCount();
  run.platform().sendMessage(WindowMessage::Command, cmd::kReturn);
  EXPECT_EQ(run.platform().paintCount(), paints);
  EXPECT_EQ(run.nav().current, 9);
}

TEST(Commands, StartAtTheBeginningAsksFirst) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  // Both values are chosen so that the outcome can be told apart: the switch must still be 0 after
  // the restart, while the highlight must have been cleared.
  run.reader().soundSwitch = 0;
  run.reader().layout.painterHighlight = true;
  ASSERT_TRUE(IsReached(run.reader(), 0));

  // Queued ahead because the question is asked and answered inside choose, which returns with
  // everything decided.
  run.platform().queueAnswer(MessageBoxAnswer::No);
  std::int32_t paints = run.platform().paintCount();
  run.choose(cmd::kBeginning);
  ASSERT_EQ(run.platform().messages().size(), 1u);
  EXPECT_EQ(run.platform().messages()[0].text, "Do you really want to start again?");
  EXPECT_EQ(run.platform().messages()[0].caption, "Beginning of Book");
  EXPECT_EQ(run.platform().messages()[0].style, MessageBoxStyle::YesNo);
  EXPECT_EQ(run.platform().paintCount(), paints) << "No changes nothing";
  EXPECT_EQ(run.nav().current, 9);
  // Variable 1 became held when paragraph 9 was built, so this shows that No kept the story's
  // state.
  EXPECT_EQ(GetHeldFlag(run.reader(), 1), 1);

  run.choose(cmd::kInformation);  // from a side trip, too
  run.platform().queueAnswer(MessageBoxAnswer::Yes);
  run.choose(cmd::kBeginning);
  // Paragraph 2 is the first with text. Current and return paragraph both have to land there, or a
  // later Rtrn would lead back into the abandoned story.
  EXPECT_EQ(run.nav().current, 2);
  EXPECT_EQ(run.nav().returnParagraph, 2);
  EXPECT_TRUE(run.nav().mainStory);
  EXPECT_EQ(run.nav().builtInPage, 0) << "the intro is not replayed";
  EXPECT_EQ(GetHeldFlag(run.reader(), 1), 0);
  EXPECT_EQ(GetVariableValue(run.reader(), 0), 0);
  EXPECT_FALSE(IsReached(run.reader(), 0));
  EXPECT_EQ(run.reader().soundSwitch, 0) << "the sound switch stays";
  EXPECT_FALSE(run.reader().layout.painterHighlight);

  // Paragraph 3 offers "Back" for restart point 0, which is no longer reached. A handle of 0 means
  // that no button has that label.
  run.choose(cmd::kRestart);
  EXPECT_EQ(run.button("Back"), 0) << "the restart page offers no restart point";
}

TEST(Commands, ExitClosesTheWindowAndTheRunEndsWithZero) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  run.choose(cmd::kExit);
  EXPECT_FALSE(run.platform().windowExists());
  EXPECT_TRUE(run.platform().quit());
  EXPECT_EQ(run.platform().quitCode(), 0);
}

TEST(Commands, AnEntryBoxAnswersOnEnterOrTabOnly) {
  auto book = CommandsBook();
  struct Case {
    const char* typed;
    std::int32_t key;
    std::int16_t leadsTo;  // 9: nothing happened
  };
  // A match leads to 11 and anything else to 12, the empty answer included. Case is ignored.
  // "bows" still matches because the kept answer has at most three characters, which leaves "bow".
  // The arrow key confirms nothing, so the reader stays on 9.
  const Case cases[] = {
      {"bow", vk::kReturn, 11}, {"BoW", vk::kTab, 11},  {"bows", vk::kReturn, 11},
      {"bo", vk::kReturn, 12},  {"", vk::kReturn, 12},  {"bow", vk::kRight, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " then key " + std::to_string(c.key));
    ScratchDirectory dir;
    ReaderRun run(book->book());
    run.startAt(9);
    ASSERT_EQ(run.reader().page.entryCount, 1);
    ControlHandle box = run.reader().page.entries[0].control;
    run.platform().typeText(box, c.typed);
    run.platform().pressEntryKey(box, c.key);
    EXPECT_EQ(run.nav().current, c.leadsTo);
    // The arrow key stores no answer, so there is no length to check in that case.
    if (c.leadsTo != 9) {
      EXPECT_LE(std::string(run.reader().commands.typedAnswer).size(), 3u);
    }
  }
}

TEST(Commands, OtherEntryBoxNotificationsAreIgnored) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  ControlHandle box = run.reader().page.entries[0].control;
  run.platform().typeText(box, "bow");
  // The parameter carries the control id in its low 16 bits and the notification code above them.
  // Here the box is real but the code is not the confirming one.
  run.reader().platform.sendMessage(WindowMessage::Command, 4000 | (0x300 << 16));  // a change notification
  EXPECT_EQ(run.nav().current, 9);
  // Now the code is right but the id belongs to no box. Such a message must not use up the page's
  // one action, unlike the unknown hotword id in the next test.
  run.reader().platform.sendMessage(WindowMessage::Command, 4007 | (kEntryConfirm << 16));  // no such box
  EXPECT_EQ(run.nav().current, 9);
  EXPECT_FALSE(run.reader().cycle.actionLatched());
}

TEST(Commands, OneHotwordActionPerPage) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  // An id no hotword has: nothing happens, but the page takes no other action.
  run.reader().platform.sendMessage(WindowMessage::Command, 5077);
  EXPECT_TRUE(run.reader().cycle.actionLatched());
  // The hotword is valid, but the latch set by the unknown id refuses it until a new page is
  // built.
  run.click("Follow");
  EXPECT_EQ(run.nav().current, 9);
  ControlHandle box = run.reader().page.entries[0].control;
  run.platform().typeText(box, "bow");
  // The confirmed text is copied before the latch is consulted, so the answer is stored even
  // though the move is refused.
  run.platform().pressEntryKey(box, vk::kReturn);
  EXPECT_EQ(run.nav().current, 9);
  EXPECT_STREQ(run.reader().commands.typedAnswer, "bow") << "the text is kept all the same";
  // Menu and bar commands still work, and the next page takes its action.
  run.choose(cmd::kInformation);
  // Building the information page released the latch, which is what lets "Onward" work below.
  EXPECT_FALSE(run.reader().cycle.actionLatched());
  run.click("Onward");
  EXPECT_EQ(run.nav().current, 11);
}

TEST(Commands, TheTimerStopsAndShowsWhatIsPending) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());  // the presents page and its timer
  EXPECT_FALSE(Enabled(run, cmd::kNext));
  EXPECT_FALSE(Enabled(run, cmd::kPrev));
  EXPECT_FALSE(Enabled(run, cmd::kReturn));
  ASSERT_TRUE(run.platform().fireTimer());
  // The field runs down through the intro: 2 while the presents page shows, 1 once the title page
  // is built and 0 from the credits on.
  EXPECT_EQ(run.nav().builtInPage, 1);
  EXPECT_EQ(run.platform().timerMilliseconds(kIntroTimer), 2000) << "the title page starts it again";
  // Any timer stops timer 1.
  run.reader().platform.setTimer(7, 100);
  // Handing over timer 7 directly must still stop the intro timer and build the pending credits
  // page. That page starts no timer, hence the 0 below.
  HandleTimer(run.reader(), 7);
  EXPECT_EQ(run.platform().timerMilliseconds(kIntroTimer), 0);
  EXPECT_NE(run.items().find("INSTRUCTIONS"), std::string::npos);
  EXPECT_TRUE(Enabled(run, cmd::kNext));
  EXPECT_TRUE(Enabled(run, cmd::kPrev));
}

TEST(Commands, TheCreditsPageLeadsOn) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  run.platform().fireTimer();
  run.platform().fireTimer();  // the credits page
  // On the credits page Prev steps back within the intro instead of to a paragraph, and the title
  // page's timer brings the credits round again.
  run.platform().click(run.platform().findControl(cmd::kPrev));
  EXPECT_EQ(run.nav().builtInPage, 1) << "the title page again, and the credits after it";
  EXPECT_EQ(run.platform().timerMilliseconds(kIntroTimer), 2000);
  run.platform().fireTimer();
  EXPECT_NE(run.items().find("INSTRUCTIONS"), std::string::npos);
  // Next leaves the intro for paragraph 2 and enters the main story there.
  run.platform().click(run.platform().findControl(cmd::kNext));
  EXPECT_EQ(run.nav().current, 2);
  EXPECT_TRUE(run.nav().mainStory);
  EXPECT_EQ(run.items(), "\"Start. \"");
}

// Help opened from the credits counts as a side trip although no paragraph has been shown yet, so
// Rtrn must be available.
TEST(Commands, InstructionsShowTheHelpPage) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  run.platform().fireTimer();
  run.platform().fireTimer();
  run.click("INSTRUCTIONS");
  EXPECT_NE(run.items().find("Displays this screen"), std::string::npos);
  EXPECT_FALSE(run.nav().mainStory);
  EXPECT_TRUE(Enabled(run, cmd::kReturn));
}

TEST(Commands, TheSoundPageStoresTheSwitchOnOkOrRtrn) {
  auto book = CommandsBook();
  struct Case {
    const char* name;
    std::uint8_t before;
    bool toggle;
    std::int32_t leaveBy;  // Ok, Rtrn or a menu item
    std::uint8_t after;
  };
  // Ok and Rtrn both store the tick. Leaving by a menu item drops it: in the last row the box is
  // cleared but the switch stays 1.
  const Case cases[] = {
      {"clear and Ok", 1, true, cmd::kSoundOk, 0},
      {"tick and Ok", 0, true, cmd::kSoundOk, 1},
      {"Ok unchanged", 1, false, cmd::kSoundOk, 1},
      {"clear and Rtrn", 1, true, cmd::kReturn, 0},
      {"clear and leave by the menu", 1, true, cmd::kObjective, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    run.startAt(9);
    run.reader().soundSwitch = c.before;
    run.choose(cmd::kSounds);
    ASSERT_TRUE(run.reader().pages.soundPage);
    ControlHandle box = run.platform().findControl(cmd::kSoundCheckBox);
    ASSERT_NE(box, 0);
    EXPECT_EQ(run.platform().isChecked(box), c.before == 1);
    if (c.toggle) run.platform().click(box);
    EXPECT_EQ(run.reader().soundSwitch, c.before) << "ticking alone stores nothing";
    // The three ways out are reached differently: Ok is a button on the page, Rtrn sits on the bar
    // and the rest are menu commands.
    if (c.leaveBy == cmd::kSoundOk) {
      run.click("Ok");
    } else if (c.leaveBy == cmd::kReturn) {
      run.platform().click(run.platform().findControl(cmd::kReturn));
    } else {
      run.choose(c.leaveBy);
    }
    EXPECT_EQ(run.reader().soundSwitch, c.after);
    // Objective leads to paragraph 4 as a side trip, so the checks for being back on 9 do not
    // apply to it.
    if (c.leaveBy != cmd::kObjective) {
      EXPECT_EQ(run.nav().current, 9);
      EXPECT_TRUE(run.nav().mainStory);
    }
    EXPECT_EQ(run.platform().findControl(cmd::kSoundCheckBox), 0) << "the rebuild destroyed the box";
  }
}

TEST(Commands, ASoundCheckBoxThatCannotBeMadeClosesTheReader) {
  auto book = CommandsBook();
  ScratchDirectory dir;
  ReaderRun run(book->book());
  run.startAt(9);
  // Set after startAt, so that the bar and the controls of paragraph 9 are made normally and the
  // failure falls on the sound page.
  run.platform().failControlCreations(1, 8);
  run.choose(cmd::kSounds);
  ASSERT_FALSE(run.platform().messages().empty());
  EXPECT_EQ(run.platform().messages().back().text, "Could not create button");
  EXPECT_EQ(run.platform().messages().back().caption, "No Memory");
  EXPECT_FALSE(run.reader().pages.soundPage);
  EXPECT_EQ(run.reader().page.buttonCount, 0) << "the page stops where the box failed";
  EXPECT_FALSE(run.platform().windowExists()) << "the posted close is delivered";
  EXPECT_EQ(run.platform().quitCode(), 0);
  // The window is already gone, so the state is saved by this call. The file must have the full
  // size that the layout gives for this book.
  StopReader(run.reader());
  EXPECT_EQ(dir.read(kStateFileName).size(), static_cast<std::size_t>(StateLayoutFor(book->book()).size))
      << "the state is saved as at a normal exit";
}

}  // namespace
}  // namespace qv::test
