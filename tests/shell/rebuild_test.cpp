// The page rebuild: what it shows for each kind of paragraph, and that a
// message box shown while a page is built does not start another build.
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
  EXPECT_FALSE(run.nav().pageDirty);
  EXPECT_FALSE(run.reader().rebuilding);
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

}  // namespace
}  // namespace qv::test
