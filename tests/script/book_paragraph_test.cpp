// Paragraphs as the book compiler stores them and assembly gives them back,
// one word and one space at a time, through the scanner and the commands.
#include <gtest/gtest.h>

#include "script/hotwords.h"
#include "script/variables.h"
#include "shell/commands.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

// P numbers here count paragraphs from 1, while the targets written in the commands are one lower:
// P13 is the paragraph that "Go down" reaches with 12.
const char kTables[] =
    "@variable 0 Lamp text describe P11 values unlit lit\n"
    "@variable 1 Courage number limit 10 describe P12\n"
    "@restart 0 P13\n";

// The first entry is paragraph 1, so the opening is paragraph 2, the restart page 3 and the foot
// of the stair 13; the null entries only keep the later ones in place.
std::unique_ptr<bookc::CompiledBook> CellarBook() {
  return MakeBook(
      {
          nullptr,
          "<R %0 0> <R %1 3> <H>The<a> Stair<J> <F> You stand at the top of the\n"
          "cellar stair. <m \"Go down\" 12> <G>",
          "<u *0 \"The foot of the stair\"> {<U>} <G>",
          "<G>", "<G>", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          "<s *0> <A 0> The door at the foot of the stair creaks open. The lamp is\n"
          "<O (%0 = 1) >{lit, and you see a way on.}<E>{unlit, and you see nothing.}\n<G>",
      },
      kTables);
}

TEST(BookParagraphs, OpeningSetsTitlesAndOffersAMove) {
  ScriptReader s(CellarBook());
  // Starts at 1 so that the 0 expected below can only come from the paragraph's own command.
  SetVariableValue(s.r(), 0, 1);
  s.ScanBookParagraph(2);
  EXPECT_EQ(s.Items(), R"(title"The Stair" "You stand at the top of the cellar stair. " button0"Go down")");
  EXPECT_EQ(GetVariableValue(s.r(), 0), 0);
  EXPECT_EQ(GetVariableValue(s.r(), 1), 3);
  // 5000 is the id of the page's one button; its written target 12 becomes paragraph 13.
  FollowHotword(s.r(), 5000, "");
  EXPECT_EQ(s.r().nav.current, 13);
  EXPECT_TRUE(s.TakeMessages().empty());
}

TEST(BookParagraphs, ConditionChoosesTheBlockAndTheRestartPageOffersThePoint) {
  ScriptReader s(CellarBook());
  s.r().soundSwitch = 1;
  s.r().nav.current = 13;
  s.ScanBookParagraph(13);
  EXPECT_EQ(s.Items(), R"("The door at the foot of the stair creaks open. The lamp is unlit, and you see nothing.")");
  EXPECT_EQ(s.platform().sounds(), std::vector<std::string>{"play IMPGIGGLE"});
  // The recorded point is in the written numbering, hence 12 for paragraph 13.
  EXPECT_EQ(RestartParagraph(s.r(), 0), 12);

  // Without this the items of paragraph 13 would still be listed with those of the restart page.
  ClearPage(s.r());
  s.ScanBookParagraph(3);
  EXPECT_EQ(s.Items(), R"(button0"The foot of the stair" " " U)");
  EXPECT_TRUE(s.TakeMessages().empty());
}

}  // namespace
}  // namespace qv::test
