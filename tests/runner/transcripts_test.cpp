// Golden transcripts of the runner on the cellar walk. Each case runs its
// actions (tests/fixtures/runner/NAME.actions) in a fresh directory, after a
// prelude run that leaves the state file where the case starts, and compares
// what the runner prints with NAME.transcript.
//
// To make the transcripts again after an intended change, run the tests with
// QV_UPDATE_GOLDEN=1 and review every difference (git diff) before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"
#include "tools/runner/runner.h"

namespace qv::test {
namespace {

// QV_FIXTURE_DIR is a macro the build has to define; it is pasted in as the root, so name is taken
// relative to the runner folder beneath it.
std::string RunnerFixture(const std::string& name) { return std::string(QV_FIXTURE_DIR) + "/runner/" + name; }

// Past the intro to the courtyard, where most cases begin.
constexpr const char* kToCourtyard = "timer\ntimer\npress Next\nclick A knight\n";
// Repeats the four actions of kToCourtyard and adds one, so a change in the way to the courtyard
// has to be made in both.
constexpr const char* kLampTaken = "timer\ntimer\npress Next\nclick A knight\nclick Take the lamp\n";

struct TranscriptCase {
  // Doubles as the file stem: "intro" reads intro.actions and is compared with intro.transcript,
  // so renaming a case means renaming both files.
  const char* name;
  // Actions for a first run whose output is thrown away; an empty string means no first run at
  // all, and the case starts with no state file.
  const char* prelude;
  // Applies to the compared run only; the prelude runs before it is copied into the options.
  bool displayList = false;
};

const TranscriptCase kCases[] = {
    {"intro", ""},           {"main_story", kToCourtyard}, {"side_trip", kToCourtyard},
    {"restart", kToCourtyard}, {"character", kLampTaken},  {"sound", kToCourtyard},
    {"beginning", kLampTaken}, {"errors", kToCourtyard},   {"playthrough", ""},
    {"display_list", kToCourtyard, true},
};


struct Result {
  std::string transcript;
  // Starts at a value the test rejects, so only a run that really returned 0 can pass.
  std::int32_t exitCode = -1;
};

// Both runs use the same book and directory, and the state file left by the first is how the
// second starts further on. The directory object is not mentioned again, but it has to live until
// the second run is over.
Result RunCase(const TranscriptCase& c) {
  auto book = LoadFixture("cellar_walk.book");
  ScratchDirectory dir;
  runner::RunnerOptions options;
  if (*c.prelude != '\0') {
    std::istringstream prelude(c.prelude);
    std::ostringstream ignored;
    // The exit code is not looked at and the output is dropped, so a prelude that goes astray
    // shows itself only through what the compared run prints.
    runner::Run(book->book(), prelude, ignored, options);
  }
  options.displayList = c.displayList;
  std::ifstream actions(RunnerFixture(std::string(c.name) + ".actions"));
  // An ASSERT macro cannot be used here, because it returns without a value and this function
  // returns a Result; the run therefore goes on with an unreadable stream after the failure is
  // recorded.
  EXPECT_TRUE(actions.good()) << "no actions for " << c.name;
  std::ostringstream out;
  Result result;
  result.exitCode = runner::Run(book->book(), actions, out, options);
  result.transcript = out.str();
  return result;
}

// The first line where the two differ, for a readable failure.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool ma = static_cast<bool>(std::getline(a, la));
    bool mb = static_cast<bool>(std::getline(b, lb));
    if (!ma && !mb) return "no difference";
    if (la != lb || ma != mb)
      return "line " + std::to_string(line) + ":\n  want: " + (ma ? la : "(end)") + "\n  got:  " + (mb ? lb : "(end)");
  }
}

class Transcript : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcript, MatchesTheGoldenFile) {
  const TranscriptCase& c = GetParam();
  Result result = RunCase(c);
  EXPECT_EQ(result.exitCode, 0);
  std::string golden = RunnerFixture(std::string(c.name) + ".transcript");
  // Only the presence of the variable counts, so an empty value or 0 also rewrites the file. The
  // exit code has been checked by then, but a wrong one does not stop the writing.
  if (std::getenv("QV_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << result.transcript;
    return;
  }
  std::string want = ReadFileBytes(golden);
  // Comparing inside EXPECT_TRUE keeps the failure down to the first differing line, where
  // EXPECT_EQ would print both transcripts.
  EXPECT_TRUE(want == result.transcript) << FirstDifference(want, result.transcript)
                                     << "\n(QV_UPDATE_GOLDEN=1 writes the transcripts again)";
}

INSTANTIATE_TEST_SUITE_P(CellarWalk, Transcript, ::testing::ValuesIn(kCases), CaseName());

TEST(Interactive, PromptsAndAsksTheQuestionsItself) {
  auto book = LoadFixture("cellar_walk.book");
  ScratchDirectory dir;
  runner::RunnerOptions options;
  options.interactive = true;
  options.view = runner::View::Reading;
  // "maybe" is neither yes nor no and brings the question back, "no" declines it, and the closing
  // 1 takes the numbered choice offered once the timers have run.
  std::istringstream in("menu Start at the Beginning\nmaybe\nno\nhelp\ntimer\ntimer\n1\n");
  std::ostringstream out;
  EXPECT_EQ(runner::Run(book->book(), in, out, options), 0);
  std::string text = out.str();
  EXPECT_NE(text.find("| [1 INSTRUCTIONS]\n+-- bar: [?] [Rstrt] [Info] [Prev] [Next]\n(choose 1; help for more) > "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("| [picture 1112] Displays this screen"), std::string::npos) << "choice 1 was taken";
  // The two prompts stand back to back because the rejected answer is not echoed between them.
  EXPECT_NE(text.find("Beginning of Book: Do you really want to start again? (yes/no) > "
                      "Beginning of Book: Do you really want to start again? (yes/no) > "),
            std::string::npos)
      << "asked again after an answer that is neither";
  EXPECT_NE(text.find("-> No"), std::string::npos);
  EXPECT_NE(text.find("actions:\n  N or click #N"), std::string::npos);
  EXPECT_EQ(text.find("> menu"), std::string::npos) << "a person's own input is not echoed";
  EXPECT_EQ(text.find("error:"), std::string::npos) << text;
}

// The terminal's view of the page: its empty lines, and what lies below the
// window, reached by the scroll bar also where an entry box takes the keys.
TEST(ReadingView, ShowsEmptyLinesAndHowToReachWhatLiesBelow) {
  auto book = LoadFixture("cellar_walk.book");
  ScratchDirectory dir;
  runner::RunnerOptions options;
  options.view = runner::View::Reading;
  // The resize to 200x200 pushes the entry box out of the window, which is what makes the typing
  // fail and leaves something to scroll to.
  std::istringstream in(
      "timer\ntimer\npress ?\npress Rtrn\npress Next\nclick A knight\nclick Walk on\nclick Go down\n"
      "resize 200x200\ntype violin\nkey PageDown\nscroll PageDown\n");
  std::ostringstream out;
  runner::Run(book->book(), in, out, options);
  std::string text = out.str();
  EXPECT_NE(text.find("| actions.\n|\n| [picture 1112] Displays this screen\n"), std::string::npos)
      << "two line breaks leave an empty line\n" << text;
  EXPECT_NE(text.find("|   (more below: scroll PageDown)\n+-- bar: [?] [Rstrt] [Info]\n> type violin\n"
                      "error: type violin: the entry box is not shown (it lies below the text area: scroll PageDown)\n"
                      "> key PageDown\n(the screen did not change)\n> scroll PageDown\n"),
            std::string::npos)
      << "Page Down goes to the entry box; the scroll bar reaches it\n" << text;
  // Cut at the last command, because "more below" rightly appears in the output before it.
  std::string last = text.substr(text.rfind("> scroll PageDown"));
  EXPECT_NE(last.find("| [1 type up to 6 letters]\n"), std::string::npos) << last;
  EXPECT_EQ(last.find("more below"), std::string::npos) << "the page ends above the bar\n" << last;
}

// Plays the same case as the golden test but never consults the golden file, so the ending stays
// checked even while transcripts are being rewritten.
TEST(Playthrough, ReachesTheEndOfTheBook) {
  Result result = RunCase({"playthrough", ""});
  std::size_t end = result.transcript.rfind("> click picture 1704");
  // Has to be fatal: substr would throw if it were given npos.
  ASSERT_NE(end, std::string::npos);
  std::string last = result.transcript.substr(end);
  EXPECT_NE(last.find("reader: paragraph 22, main story"), std::string::npos) << last;
  EXPECT_NE(last.find("title  y 0-21 \"The End\" inverted"), std::string::npos) << last;
  EXPECT_EQ(result.transcript.find("error:"), std::string::npos) << "every action was offered";
}

}  // namespace
}  // namespace qv::test
