// The carried book's spells and attacks offered by name, chosen on the
// story's roads through the real reader: each leads to a page that plays its
// own sound, not the sound of a fight or a shot whose page it used to share.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/story/routes.h"
#include "tests/story/scripted_play.h"
#include "tests/support/case_name.h"

namespace qv::test {
namespace {

struct NamedChoiceCase {
  const char* name;
  std::uint32_t seed;  // the seed the road's own tests play it with
  const std::vector<std::string>& (*road)();
  const char* choice;  // the road's action that takes it
  const char* sound;   // the sound of the page it leads to
};

class CarriedBookNamedChoice : public ::testing::TestWithParam<NamedChoiceCase> {};

TEST_P(CarriedBookNamedChoice, PlaysItsOwnSoundOnItsOwnPage) {
  const NamedChoiceCase& c = GetParam();
  const std::vector<std::string> road = UpTo(c.road(), c.choice);
  Played before = Play(c.seed, std::vector<std::string>(road.begin(), road.end() - 1));
  Played played = Play(c.seed, road);
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  ASSERT_EQ(played.sounds.size(), before.sounds.size() + 1) << "the page plays no sound of its own";
  EXPECT_EQ(played.sounds.back(), c.sound);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CarriedBookNamedChoice,
    ::testing::Values(
        // Spark at the harpy played the bow's arrow.
        NamedChoiceCase{"SparkAtTheHarpy", 0, IntoTheQuag, "click Cast Spark at the harpy", "MAGICBOLT"},
        NamedChoiceCase{"SparkAtTheSkessari", 0, IntoTheQuag, "click Cast Spark at their leader", "MAGICBOLT"},
        NamedChoiceCase{"SparkAtTheMireBeast", 180, TheWinningRoad, "click Cast Spark at its eyes", "MAGICBOLT"},
        NamedChoiceCase{"BurningOilOnTheSlime", 180, TheWinningRoad, "click Throw a flask of burning oil",
                        "FIREBURNING"},
        NamedChoiceCase{"RimeOnTheJets", 180, TheWinningRoad, "click Cast Rime on the jets", "ICESTORM"},
        NamedChoiceCase{"GaleInTheCircle", 180, TheWinningRoad, "click Call up a Gale", "WHIRLWIND"},
        NamedChoiceCase{"GlimmerAgainstTheGhouls", 180, TheWinningRoad, "click Flood them with light",
                        "GLOBEOFLIGHT"},
        NamedChoiceCase{"RimeOnTheCistern", 180, TheWinningRoad, "click Freeze the water", "ICESTORM"},
        NamedChoiceCase{"FlameOnTheHeart", 180, TheWinningRoad, "click Burn it with Flame", "FIREJET"},
        NamedChoiceCase{"DawnwordAgainstTheDrownedLord", 180, TheWinningRoad, "click Speak the Dawnword",
                        "DISRUPTUNDEAD"}),
    CaseName());

}  // namespace
}  // namespace qv::test
