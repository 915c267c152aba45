// The runner's input is read a bounded line at a time, and a long session
// keeps no more records than its last action made.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"
#include "tools/runner/action_lines.h"
#include "tools/runner/runner.h"
#include "tools/runner/session.h"

namespace qv::test {
namespace {

using runner::kLongestActionLine;
using runner::LineRead;

TEST(ActionLines, AreReadUpToTheirLimit) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;  // what is read before the input ends
    bool tooLong;                    // then a line too long instead of the end
  };
  const std::string longest(kLongestActionLine, 'x');
  const Case cases[] = {
      {"lines", "timer\n\nclose\n", {"timer", "", "close"}, false},
      {"no last line end", "timer\nclose", {"timer", "close"}, false},
      {"the longest line", longest + "\nshow\n", {longest, "show"}, false},
      {"one character more", "timer\n" + longest + "y\nshow\n", {"timer"}, true},
      {"no line end at all", std::string(3 * kLongestActionLine, '\0'), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    std::string line;
    for (const std::string& want : c.lines) {
      ASSERT_EQ(runner::ReadActionLine(in, line), LineRead::Line);
      EXPECT_EQ(line, want);
    }
    EXPECT_EQ(runner::ReadActionLine(in, line), c.tooLong ? LineRead::TooLong : LineRead::End);
  }
}

TEST(ActionLines, ALineTooLongStopsTheActionsKeepsThePlaceAndEndsWithTwo) {
  auto book = LoadFixture("cellar_walk.book");
  ScratchDirectory dir;
  std::istringstream in("timer\ntimer\npress Next\nclick A knight\nclick " + std::string(kLongestActionLine, 'a') +
                        "\nclick Walk on\n");
  std::ostringstream out;
  EXPECT_EQ(runner::Run(book->book(), in, out, {}), runner::kRefusedInput);
  std::string text = out.str();
  EXPECT_NE(text.find("error: line 5 is longer than 4096 characters: the actions stop here\n"
                      "> close (end of input)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("> click Walk on"), std::string::npos);
  EXPECT_NE(text.find("file write 124 bytes\n"), std::string::npos) << "the place is kept";
}

// 41 bytes a sound for ever once made a long session grow without end.
TEST(Session, KeepsOnlyTheLastActionsRecords) {
  auto book = LoadFixture("cellar_walk.book");
  ScratchDirectory dir;
  std::ostringstream out;
  runner::Session session(book->book(), {}, out);
  ASSERT_TRUE(session.start());
  for (const char* action : {"timer", "timer", "press Next", "click A knight"}) session.perform(action);
  for (int i = 0; i < 200; ++i) {
    session.perform("click Read the sign");  // a sound and a side trip
    session.perform("press Rtrn");
    session.perform("menu About");  // the version page, and back
    session.perform("press Rtrn");
  }
  EXPECT_LE(session.platform().sounds().size(), 1u);
  EXPECT_TRUE(session.platform().messages().empty());
  EXPECT_TRUE(session.platform().log().empty());
  EXPECT_EQ(session.finish(), 0);
}

}  // namespace
}  // namespace qv::test
