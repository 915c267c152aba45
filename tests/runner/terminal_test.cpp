// The terminal reader through a pseudo-terminal, as a person plays it: the
// intro on its own timer or skipped with keys, the page reflowed at 80 and
// 120 columns and again when the terminal is resized, no event lines, the
// Yes/No box and a typed answer on the bottom line, and the terminal given
// back on every way out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr const char* kRight = "\x1B[C";
constexpr const char* kEnd = "\x1B[F";
constexpr const char* kLeaveAlternateScreen = "\x1B[?1049l";

std::vector<std::string> Reader(const ScratchDirectory& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> argv = {QV_RUNNER_PROGRAM, "--dir", dir.path(), "--pictures", "text"};
  argv.insert(argv.end(), more.begin(), more.end());
  return argv;
}

const std::vector<std::string> kEnvironment = {"TERM=xterm-256color", "LANG=C.UTF-8"};

// The page's rows: below the book's name, above the bar's keys and the
// bottom line; without the margin of two columns.
std::vector<std::string> PageRows(const PtySession& pty) {
  std::vector<std::string> rows = pty.rows();
  std::vector<std::string> page;
  for (std::size_t i = 1; i + 2 < rows.size(); ++i) page.push_back(rows[i].size() >= 2 ? rows[i].substr(2) : "");
  return page;
}

std::string FirstWord(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  return word;
}

// Every row of the page's text fits in the page's width and is full: the
// first word of the row below would not have fitted after it.
void ExpectReflowed(const PtySession& pty, int columns) {
  std::vector<std::string> page = PageRows(pty);
  int width = columns - 4;
  int filled = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    EXPECT_LE(static_cast<int>(page[i].size()), width) << page[i];
    bool paragraphGoesOn = i + 1 < page.size() && !page[i].empty() && !page[i + 1].empty() &&
                           page[i + 1][0] != ' ' && page[i + 1][0] != '[' && page[i][0] != ' ';
    if (!paragraphGoesOn) continue;
    EXPECT_GT(page[i].size() + 1 + FirstWord(page[i + 1]).size(), static_cast<std::size_t>(width))
        << "row " << i << " is not full at " << columns << " columns:\n" << pty.screen();
    ++filled;
  }
  EXPECT_GE(filled, 3) << pty.screen();
}

// Past the intro with Enter, then keys; true when the screen shows reached.
bool PastTheIntro(PtySession& pty, const char* keys, const char* reached) {
  if (!pty.waitFor("Presents")) return false;
  pty.send(std::string("\r\r") + keys);
  return pty.waitFor(reached);
}

void QuitNormally(PtySession& pty) {
  pty.send("q");
  EXPECT_TRUE(ExitedWith(pty.wait(), 0));
}

void ExpectNoEventLines(const PtySession& pty) {
  for (const char* event : {"events:", "timer set", "timer kill", "sound play", "file open", "exit code"})
    EXPECT_EQ(pty.output().find(event), std::string::npos) << event;
}

struct IntroCase {
  const char* name;
  int columns;
  bool byKeys;  // Enter skips each intro page; else its timer runs by itself
};

class IntroToTheFirstChoice : public ::testing::TestWithParam<IntroCase> {};

TEST_P(IntroToTheFirstChoice, ReflowedAtTheTerminalsWidthWithNoEventLines) {
  const IntroCase& c = GetParam();
  ScratchDirectory dir;
  PtySession pty(Reader(dir), c.columns, 30, kEnvironment);
  ASSERT_TRUE(pty.waitFor("Presents")) << pty.screen();
  EXPECT_TRUE(pty.waitFor("[picture: A small lit lantern standing on an open book]", 100)) << pty.screen();
  if (c.byKeys) pty.send("\r");
  ASSERT_TRUE(pty.waitFor("[picture: The Beacon tower on its cliff", c.byKeys ? 1000 : 3000)) << pty.screen();
  if (c.byKeys) pty.send("\r");
  ASSERT_TRUE(pty.waitFor("[1 INSTRUCTIONS]", c.byKeys ? 1000 : 3000)) << pty.screen();
  pty.send(kRight);  // Next
  ASSERT_TRUE(pty.waitFor("For three hundred years")) << pty.screen();
  ExpectReflowed(pty, c.columns);

  pty.send(kEnd);
  ASSERT_TRUE(pty.waitFor("[1 Begin the story]")) << pty.screen();
  pty.send("1");
  ASSERT_TRUE(pty.waitFor("The Beacon Goes Dark")) << pty.screen();
  EXPECT_TRUE(pty.waitFor("Choose 1-2")) << pty.screen();
  ExpectReflowed(pty, c.columns);
  ExpectNoEventLines(pty);

  QuitNormally(pty);
  EXPECT_EQ(dir.read(kStateFileName).size(), 8232u);
  EXPECT_NE(pty.output().rfind(kLeaveAlternateScreen), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Widths, IntroToTheFirstChoice,
                         ::testing::Values(IntroCase{"At80ByItsTimer", 80, false}, IntroCase{"At120ByKeys", 120, true}),
                         CaseName());

TEST(TerminalReader, FlowsThePageAgainWhenTheTerminalIsResized) {
  ScratchDirectory dir;
  PtySession pty(Reader(dir), 80, 30, kEnvironment);
  ASSERT_TRUE(PastTheIntro(pty, "n", "For three hundred years")) << pty.screen();
  std::vector<std::string> narrow = PageRows(pty);
  for (int columns : {120, 60}) {
    SCOPED_TRACE(columns);
    pty.resize(columns, 30);
    pty.settle();
    ASSERT_TRUE(pty.waitFor("For three hundred years")) << pty.screen();
    ExpectReflowed(pty, columns);
  }
  EXPECT_NE(PageRows(pty), narrow);
  QuitNormally(pty);
}

TEST(TerminalReader, AsksTheYesNoBoxOnTheBottomLine) {
  ScratchDirectory dir;
  PtySession pty(Reader(dir), 80, 24, kEnvironment);
  ASSERT_TRUE(PastTheIntro(pty, "n1", "The Beacon Goes Dark")) << pty.screen();
  pty.send("mb");
  ASSERT_TRUE(pty.waitFor("Do you really want to start again?  (y/n)")) << pty.screen();
  pty.send("n");
  pty.settle();
  EXPECT_EQ(pty.screen().find("(y/n)"), std::string::npos);
  EXPECT_NE(pty.screen().find("The Beacon Goes Dark"), std::string::npos);
  pty.send("mb");
  ASSERT_TRUE(pty.waitFor("(y/n)"));
  pty.send("y");
  EXPECT_TRUE(pty.waitFor("For three hundred years")) << pty.screen();
  QuitNormally(pty);
}

// On the character page's 21 choices a number that could go on waits for
// Enter; one that cannot chooses at once.
TEST(TerminalReader, ANumberOfTwoDigitsIsTypedWhole) {
  ScratchDirectory dir;
  PtySession pty(Reader(dir), 80, 30, kEnvironment);
  ASSERT_TRUE(PastTheIntro(pty, "n1i", "[21 Foes]")) << pty.screen();
  pty.send("2");
  ASSERT_TRUE(pty.waitFor("Choice 2_")) << pty.screen();
  pty.send("\r");
  EXPECT_TRUE(pty.waitFor("Your Vigour is 14")) << pty.screen();
  pty.send("i");
  ASSERT_TRUE(pty.waitFor("[21 Foes]")) << pty.screen();
  pty.send("1");
  pty.send("1");  // 11: no choice 110 or more
  EXPECT_TRUE(pty.waitFor("days of food")) << pty.screen();
  QuitNormally(pty);
}

// A book of the test's own: a riddle answered on the bottom line, and a
// hotword to a paragraph that does not exist, whose message box is shown
// there too rather than lost.
TEST(TerminalReader, TakesATypedAnswerAndShowsTheMessageBoxes) {
  ScratchDirectory dir;
  std::string images = std::string(QV_FIXTURE_DIR) + "/images/";
  dir.write("riddle.book",
            "@title Riddle\n@copyright 2026 T\n@language English\n@author A\n@presenter-picture 0\n"
            "@title-picture 0\n@blurb B.\n@web W\n@contact C\n@support S\n@paragraphs 12\n"
            "@picture 0 1100 27 20 " + images + "40x30.bmp\n"
            "@paragraph 2\nWhat has a bow but never shoots? <S (violin) 9 10> <M \"Nowhere\" 11> <G>\n"
            "@paragraph 3\n<G>\n@paragraph 4\n<G>\n@paragraph 5\n<G>\n"
            "@paragraph 10\nRight: a violin. <G>\n@paragraph 11\nWrong. <G>\n");
  PtySession pty(Reader(dir, {"--book", dir.path() + "/riddle.book"}), 80, 24, kEnvironment);
  ASSERT_TRUE(PastTheIntro(pty, "n", "[1 ______]")) << pty.screen();
  pty.send("\r");
  ASSERT_TRUE(pty.waitFor("Your answer (up to 6 letters")) << pty.screen();
  pty.send("violinist");  // the box takes no more than its six letters
  ASSERT_TRUE(pty.waitFor("Esc to leave it): violin\n"));
  pty.send("\r");
  EXPECT_TRUE(pty.waitFor("Right: a violin.")) << pty.screen();

  pty.send("p");  // back to the riddle: Prev is not offered here
  EXPECT_TRUE(pty.waitFor("There is no Prev from this page")) << pty.screen();
  pty.send("mb");
  ASSERT_TRUE(pty.waitFor("(y/n)"));
  pty.send("y");
  ASSERT_TRUE(pty.waitFor("[2 Nowhere]"));
  pty.send("2");
  EXPECT_TRUE(pty.waitFor("Paragraph 12 does not exist  (any key)")) << pty.screen();
  pty.send(" ");
  pty.settle();
  EXPECT_EQ(pty.screen().find("does not exist"), std::string::npos) << pty.screen();
  QuitNormally(pty);
}

// A hang-up or a terminate ends the run as a close does: the place is saved,
// the terminal given back, and the signal's own end follows.
TEST(TerminalReader, ASignalSavesThePlaceAndGivesTheTerminalBack) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScratchDirectory dir;
    PtySession pty(Reader(dir), 80, 24, kEnvironment);
    ASSERT_TRUE(PastTheIntro(pty, "n1", "The Beacon Goes Dark")) << pty.screen();
    pty.signal(signal);
    int status = pty.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_NE(pty.output().rfind(kLeaveAlternateScreen), std::string::npos);
    EXPECT_EQ(dir.read(kStateFileName).size(), 8232u);
  }
}

TEST(TerminalReader, AHeldStateFileIsReportedWithItsReason) {
  ScratchDirectory dir;
  PtySession first(Reader(dir), 80, 24, kEnvironment);
  ASSERT_TRUE(first.waitFor("Presents"));
  PtySession second(Reader(dir), 80, 24, kEnvironment);
  EXPECT_TRUE(ExitedWith(second.wait(), 1));
  EXPECT_NE(second.output().find("I cannot the book?"), std::string::npos) << second.output();
  EXPECT_NE(second.output().find("failed: "), std::string::npos) << second.output();
  EXPECT_EQ(second.output().find("\x1B[?1049h"), std::string::npos) << "the terminal was never taken";
  QuitNormally(first);
}

}  // namespace
}  // namespace qv::test
