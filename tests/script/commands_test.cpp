// The basic commands that reach outside the page: sounds and the Next and
// Prev targets. (Their page items are among the scanner's cases.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/commands.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

struct SoundCase {
  const char* name;
  // Only the value 1 lets sounds play; 0 and 2 are both silent, though a stop goes through even at
  // 0.
  std::uint8_t soundSwitch;
  const char* text;
  std::vector<std::string> sounds;
};

class Sounds : public ::testing::TestWithParam<SoundCase> {};

// The switch has to be set before the scan, because the commands act while the text is being read.
// Sound commands must also leave nothing on the page.
TEST_P(Sounds, PlayByTheSwitch) {
  const SoundCase& c = GetParam();
  ScriptReader s;
  s.r().soundSwitch = c.soundSwitch;
  s.Scan(c.text);
  EXPECT_EQ(s.platform().sounds(), c.sounds);
  EXPECT_EQ(s.Items(), "");
}

// The fixture's sounds are numbered 0 to 2, and numbers outside that are passed over in silence.
// "A  2" plays sound 0, because its second space stands where the digit should.
const SoundCase kSoundCases[] = {
    {"PlayFirst", 1, "<A 0><G>", {"play IMPGIGGLE"}},
    {"PlayWithoutSpace", 1, "<A0><G>", {"play IMPGIGGLE"}},
    {"TwoSpacesReadZero", 1, "<A  2><G>", {"play IMPGIGGLE"}},
    {"PlayLastThenStop", 1, "<A 2><C><G>", {"play VAMPIREHISS", "stop"}},
    {"OutsideTableSilent", 1, "<A 3><A -1><A 99999><G>", {}},
    {"SwitchOffSilent", 0, "<A 1><G>", {}},
    {"SwitchOffStillStops", 0, "<C><G>", {"stop"}},
    {"OnlyOneTurnsOn", 2, "<A 1><G>", {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, Sounds, ::testing::ValuesIn(kSoundCases), CaseName());

TEST(Commands, NextAndPrevTargets) {
  ScriptReader s;
  s.Scan("<n 556><p550><G>");
  EXPECT_EQ(s.r().targets.next.kind, TargetKind::Paragraph);
  EXPECT_EQ(s.r().targets.next.value, 556);
  EXPECT_EQ(s.r().targets.prev.kind, TargetKind::Paragraph);
  EXPECT_EQ(s.r().targets.prev.value, 550);
  // Scanning again replaces the earlier 556, here with the 0 that two spaces give.
  s.Scan("<n  7><G>");
  EXPECT_EQ(s.r().targets.next.value, 0);
}

}  // namespace
}  // namespace qv::test
