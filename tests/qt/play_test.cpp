// Playing the cellar walk in the real window with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "page/page.h"
#include "platform/headless/headless_platform.h"
#include "script/variables.h"
#include "shell/navigation.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// Adds nothing to its base; it gives these tests their own suite name over the shared run, book
// and dir. Tests that need another seed, another book or a new run per case use plain TEST under
// QtChoices and build their own QtReaderRun.
class QtPlay : public QtCellarWalk {};

// The caller must keep the result alive as long as a run uses its book(), so the tests declare it
// before the run.
std::unique_ptr<bookc::CompiledBook> Cellar() { return LoadFixture("cellar_walk.book"); }

struct BarState {
  bool rtrn, prev, next;
};

// A snapshot, to be taken again after the page changes. The three buttons are dereferenced
// unchecked, so the bar must already exist.
BarState Bar(QtReaderRun& run) {
  return {run.barButton("Return")->isEnabled(), run.barButton("Previous")->isEnabled(),
          run.barButton("Next")->isEnabled()};
}

TEST_F(QtPlay, TheIntroRunsOnItsTimerToTheCreditsAndNextStartsTheBook) {
  // The presents page: the timer runs, and Next, Prev and Rtrn wait.
  EXPECT_TRUE(run.text().contains(QStringLiteral("Presents"))) << run.text().toStdString();
  EXPECT_TRUE(run.platform().timerRunning(1));
  BarState bar = Bar(run);
  EXPECT_FALSE(bar.rtrn || bar.prev || bar.next);

  // Two ticks of two seconds each: the title page, then the credits page.
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.nav().builtInPage == 1; }, 4000)) << "no title page";
  EXPECT_TRUE(run.text().contains(QStringLiteral("The Cellar Walk")));
  // Zero means that no built-in page is up and the book's own pages have begun; HeadlessJump sets
  // the same value to pass over the intro.
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.nav().builtInPage == 0; }, 4000)) << "no credits page";
  run.settle();
  EXPECT_FALSE(run.platform().timerRunning(1));
  EXPECT_TRUE(run.text().contains(QStringLiteral("author: The Gamebook Reader Project")));
  ASSERT_NE(run.button("INSTRUCTIONS"), nullptr);
  bar = Bar(run);
  EXPECT_FALSE(bar.rtrn);
  EXPECT_TRUE(bar.prev && bar.next);

  run.clickBar("Next");
  EXPECT_EQ(run.nav().current, 2);
  EXPECT_TRUE(run.text().startsWith(QStringLiteral("The Gate\n"))) << run.text().toStdString();
  EXPECT_NE(run.button("A knight"), nullptr);
}

TEST_F(QtPlay, InstructionsShowTheHelpPageAndRtrnLeadsBack) {
  run.skipIntro();
  run.click("INSTRUCTIONS");
  EXPECT_TRUE(run.text().contains(QStringLiteral("Displays this screen"))) << run.text().toStdString();
  EXPECT_TRUE(Bar(run).rtrn);
  run.clickBar("Return");
  // Return leads to the Gate page, the one Next opens from the credits in the test above.
  EXPECT_TRUE(run.text().startsWith(QStringLiteral("The Gate\n"))) << run.text().toStdString();
}

TEST_F(QtPlay, AHotwordClickFollowsItsTargetAndASideTripReturns) {
  run.goTo(2);
  run.click("A knight");
  EXPECT_EQ(run.nav().current, 10);
  EXPECT_TRUE(run.text().contains(QStringLiteral("You are a knight."))) << run.text().toStdString();

  run.click("Read the sign");  // g: a side trip
  EXPECT_EQ(run.nav().current, 13);
  // With mainStory false, current is the page visited, not the reader's place in the story. Return
  // leads back to that place, and it is also what a save made now would store.
  EXPECT_FALSE(run.nav().mainStory);
  EXPECT_TRUE(Bar(run).rtrn);
  run.clickBar("Return");
  EXPECT_EQ(run.nav().current, 10);
  EXPECT_TRUE(run.nav().mainStory);
  EXPECT_FALSE(Bar(run).rtrn);

  run.click("Walk on");
  EXPECT_EQ(run.nav().current, 12);
  EXPECT_TRUE(run.text().contains(QStringLiteral("A dark stair leads down."))) << run.text().toStdString();
}

// Where "Jump the gap" leads with this seed, played on the headless backend.
std::int16_t HeadlessJump(const Book& book, std::uint32_t seed) {
  ScratchDirectory elsewhere;  // the Qt run holds the state file where it runs
  HeadlessOptions options;
  options.tickCount = seed;
  HeadlessPlatform platform(book, options);
  Reader reader(book, platform);
  MainWindow window(reader);
  // -1 is no landing paragraph, so the caller's check for 15 or 16 turns a failed start into a
  // test failure.
  if (!StartReader(reader, window)) return -1;
  reader.nav.builtInPage = 0;
  GoToParagraph(reader, 12, NavigationMode::MainStory);
  // Without a button of that label nothing is clicked and the result stays 12, which the caller
  // refuses too.
  for (std::int16_t i = 0; i < reader.page.buttonCount; ++i)
    if (std::string(reader.page.buttons[i].label) == "Jump the gap") platform.click(reader.page.buttons[i].control);
  std::int16_t landed = reader.nav.current;
  platform.closeWindow();
  return landed;
}

TEST(QtChoices, ADiceChoiceWithAFixedSeedLandsWhereTheSameSeedDoesHeadless) {
  auto book = Cellar();
  for (std::uint32_t seed : {0u, 1u, 77777u}) {
    SCOPED_TRACE(seed);
    std::int16_t expected = HeadlessJump(book->book(), seed);
    // Both outcomes of the dice are allowed, but the choice must have been made: 12 would mean no
    // jump and -1 no start.
    ASSERT_TRUE(expected == 15 || expected == 16) << expected;
    // A new directory for each seed, so that no state saved by the run before is picked up.
    ScratchDirectory dir;
    QtOptions options = FixtureQtOptions();
    // The tick count is the seed on both backends, so the same value must give the same throw.
    options.tickCount = seed;
    QtReaderRun run(book->book(), options);
    ASSERT_TRUE(run.start());
    run.goTo(12);
    run.click("Jump the gap");
    EXPECT_EQ(run.nav().current, expected);
  }
}

TEST(QtChoices, ATypedAnswerIsConfirmedByEnterOrTab) {
  struct Case {
    const char* typed;
    Qt::Key confirm;
    std::int16_t lands;
  } cases[] = {
      {"fiddle", Qt::Key_Return, 17}, {"VIOLIN", Qt::Key_Tab, 17}, {"cello", Qt::Key_Enter, 18},
      {"fiddle", Qt::Key_Backtab, 17},
  };
  auto book = Cellar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScratchDirectory dir;
    QtReaderRun run(book->book());
    ASSERT_TRUE(run.start());
    run.goTo(14);
    QLineEdit* box = run.entryBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus()) << "the page's last entry box gets the focus";
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    run.settle();
    EXPECT_EQ(run.nav().current, 14) << "typing alone answers nothing";
    // The answer turns the page that owns the box, so the box is not touched after this key; only
    // the navigation is read.
    QTest::keyClick(box, c.confirm);
    run.settle();
    EXPECT_EQ(run.nav().current, c.lands);
  }
}

TEST(QtChoices, TheEntryBoxTakesNoMoreThanItsMaximumLength) {
  ScratchDirectory dir;
  // The first element is paragraph 1, so the eighth, with the entry box, is the paragraph 8 that
  // the test goes to.
  auto book = MakeBook({nullptr, "<G>", "<G>", "<G>", "<G>", nullptr, nullptr, "Say it: <S (bow) 7 7> <G>"});
  QtReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  run.goTo(8);
  QLineEdit* box = run.entryBox();
  ASSERT_NE(box, nullptr);
  std::int16_t limit = run.reader().page.entries[0].maxLength;
  // With a limit of 0 the length check below would say nothing about cutting off extra typing.
  ASSERT_GT(limit, 0);
  QTest::keyClicks(box, QString(limit + 5, QLatin1Char('x')));
  EXPECT_EQ(box->text().size(), limit);
}

TEST_F(QtPlay, TheRestartPageOffersThePointsReached) {
  run.goTo(3);
  EXPECT_EQ(run.button("The courtyard"), nullptr) << "not reached yet";
  // Going there is enough to record the point; the restart page, paragraph 3, builds its buttons
  // from what has been recorded when it is shown.
  run.goTo(10);  // records restart point 0
  run.clickBar("Restart");
  EXPECT_EQ(run.nav().current, 3);
  EXPECT_TRUE(run.text().contains(QStringLiteral("Go back to a place"))) << run.text().toStdString();
  run.click("The courtyard");
  EXPECT_EQ(run.nav().current, 10);
  EXPECT_TRUE(run.nav().mainStory);
}

TEST_F(QtPlay, TheCharacterPageShowsTheItemsAndAnItemsDescription) {
  run.goTo(2);
  run.click("A knight");
  run.click("Take the lamp");  // held, and on to 11
  EXPECT_EQ(run.nav().current, 11);
  run.clickBar("Information");
  EXPECT_TRUE(run.text().contains(QStringLiteral("You are :"))) << run.text().toStdString();
  EXPECT_TRUE(run.text().contains(QStringLiteral("You have the following items")));
  EXPECT_NE(run.button("a knight"), nullptr);
  run.click("Lamp");
  EXPECT_EQ(run.nav().current, 24);
  EXPECT_TRUE(run.text().contains(QStringLiteral("An old brass lamp. It is lit."))) << run.text().toStdString();
  // Two side trips in a row, the character page and then the lamp's page: the second must not
  // replace the return paragraph set by the first.
  run.clickBar("Return");
  EXPECT_EQ(run.nav().current, 11) << "back to the main story, not to the character page";
}

TEST_F(QtPlay, TheSoundPagesOkStoresTheCheckBox) {
  run.goTo(10);
  EXPECT_EQ(run.reader().soundSwitch, 1);
  run.chooseMenu("&Sounds");
  auto* box = qobject_cast<QCheckBox*>(run.platform().controlById(518));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("Sound"));
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isChecked());
  // The click goes to the box itself, and its tick is page state until Ok copies it into
  // soundSwitch.
  QTest::mouseClick(box, Qt::LeftButton);  // it ticks and unticks itself
  run.settle();
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(run.reader().soundSwitch, 1) << "stored only by Ok";
  run.click("Ok");
  EXPECT_EQ(run.reader().soundSwitch, 0);
  EXPECT_EQ(run.nav().current, 10);
  EXPECT_TRUE(run.nav().mainStory);
}

TEST_F(QtPlay, TheBarFollowsThePageAndADisabledButtonIgnoresClicks) {
  struct Case {
    std::int16_t paragraph;
    BarState bar;
  } cases[] = {
      {10, {false, false, true}},  // <n 11>, main story
      {12, {false, true, false}},  // <p 9>
      {11, {false, false, false}},
  };
  for (const Case& c : cases) {
    run.goTo(c.paragraph);
    BarState bar = Bar(run);
    EXPECT_EQ(bar.rtrn, c.bar.rtrn) << c.paragraph;
    EXPECT_EQ(bar.prev, c.bar.prev) << c.paragraph;
    EXPECT_EQ(bar.next, c.bar.next) << c.paragraph;
  }
  // On 11 every arrow is disabled: clicks change nothing.
  for (const char* name : {"Return", "Previous", "Next"}) {
    run.clickBar(name);
    EXPECT_EQ(run.nav().current, 11) << name;
  }
  run.goTo(10);
  run.clickBar("Next");
  EXPECT_EQ(run.nav().current, 12);
  run.clickBar("Previous");
  EXPECT_EQ(run.nav().current, 10);
}

TEST_F(QtPlay, StartAtTheBeginningAsksAndYesStartsAgain) {
  run.goTo(2);
  run.click("A thief");
  run.click("Take the lamp");
  ASSERT_EQ(run.nav().current, 11);

  // Queued before the menu is chosen, because the question is asked and answered inside
  // chooseMenu.
  run.queueAnswer(MessageBoxAnswer::No);
  run.chooseMenu("Start at the &Beginning");
  EXPECT_EQ(run.nav().current, 11);
  // Must hold before back() is called, which is undefined on an empty list.
  ASSERT_FALSE(run.platform().messages().empty());
  // Refers into the platform's record, so it is read in full before the second question adds
  // another entry.
  const MessageRecord& asked = run.platform().messages().back();
  EXPECT_EQ(asked.text, "Do you really want to start again?");
  EXPECT_EQ(asked.caption, "Beginning of Book");
  EXPECT_EQ(asked.style, MessageBoxStyle::YesNo);
  EXPECT_TRUE(asked.ownedByMainWindow);

  run.queueAnswer(MessageBoxAnswer::Yes);
  run.chooseMenu("Start at the &Beginning");
  EXPECT_EQ(run.nav().current, 2);
  EXPECT_TRUE(run.text().startsWith(QStringLiteral("The Gate\n"))) << run.text().toStdString();
  EXPECT_EQ(GetHeldFlag(run.reader(), 1), 0) << "the lamp is no longer held";
}

// The real box, answered by a click on its Yes button.
TEST_F(QtPlay, TheQuestionIsARealModalBoxWithYesAndNo) {
  run.goTo(10);
  // Takes away the hook that gives the queued answers, so that the real box opens.
  run.platform().setMessageBoxHook(nullptr);
  QString title, text;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
  QTimer answer;
  answer.setInterval(20);
  // chooseMenu does not return while the box is open, so the answer has to come from a timer that
  // the box's own event loop runs. It looks every 20 ms until the box is there.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    // Stopped before the click, so that no further tick handles the same box again.
    answer.stop();
    // Everything is copied out before the click, which closes the box.
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    modal = box->isModal();
    box->button(QMessageBox::Yes)->click();
  });
  answer.start();
  // Captures nothing, because it can fire after this test's locals are gone.
  QTimer::singleShot(10000, [] {  // never hang: close whatever is left
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  run.chooseMenu("Start at the &Beginning");
  EXPECT_EQ(title, QStringLiteral("Beginning of Book"));
  EXPECT_EQ(text, QStringLiteral("Do you really want to start again?"));
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(modal);
  EXPECT_EQ(run.nav().current, 2);
}

// A logout while the question is open: the box goes, answered No, and the
// reader ends as by its close box.
TEST_F(QtPlay, ClosingWhileABoxIsOpenAnswersItNo) {
  run.goTo(10);
  run.platform().setMessageBoxHook(nullptr);
  QTimer close;
  close.setInterval(20);
  QObject::connect(&close, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() == nullptr) return;
    close.stop();
    // Called from inside the box's event loop, so the window closes while chooseMenu is still
    // waiting for an answer.
    run.platform().closeWindow();
  });
  close.start();
  run.chooseMenu("Start at the &Beginning");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(run.platform().windowExists());
  EXPECT_EQ(run.nav().current, 10) << "not started again";
  EXPECT_EQ(run.stop(), 0);
  // The place is stored low byte first, and 10 fits in that byte. It is read after stop(), when
  // the save has been made.
  EXPECT_EQ(static_cast<unsigned char>(dir.read(kStateFileName)[0]), 10);
}

TEST_F(QtPlay, ClosingWritesTheStateFileWithTheReturnParagraph) {
  run.goTo(10);
  run.click("Read the sign");  // a side trip to 13
  ASSERT_EQ(run.nav().current, 13);
  EXPECT_EQ(dir.read(kStateFileName).size(), 0u) << "nothing is written while the reader runs";
  EXPECT_EQ(run.stop(), 0);
  std::string state = dir.read(kStateFileName);
  // Stops here on a wrong size, since the bytes up to 29 are indexed below.
  ASSERT_EQ(state.size(), static_cast<std::size_t>(StateLayoutFor(book->book()).size));
  // Two bytes, low one first. The value is 10, where the side trip began, and not 13, the page on
  // show.
  EXPECT_EQ(static_cast<unsigned char>(state[0]) | static_cast<unsigned char>(state[1]) << 8, 10);
  // 1121 is 97 + 4 * 256, so byte 28 holds 97 and byte 29 holds 4.
  EXPECT_EQ(static_cast<unsigned char>(state[28]) | static_cast<unsigned char>(state[29]) << 8, 1121);
}

TEST_F(QtPlay, TabReachesTheHotwordsAndEnterChoosesOne) {
  run.goTo(10);
  QWidget* client = run.platform().clientArea();
  // Gives Tab a known starting point, so that the first press reaches the page's first control.
  client->setFocus();
  QTest::keyClick(client, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), run.button("Take the lamp")) << "the page's first control";
  // Sent to whichever widget has the focus, as real typing would be, so the walk depends on the
  // focus having moved.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), run.button("Walk on"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  run.settle();
  EXPECT_EQ(run.nav().current, 12);
}

}  // namespace
}  // namespace qv::test
