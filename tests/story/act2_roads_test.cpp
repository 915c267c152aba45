// Act 2 of the carried book, played through the real reader: each road
// reaches the Drowned Tower (282), each of the act's endings is reached, and
// the act's one-time changes hold when a page is built again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/story/routes.h"
#include "tests/story/scripted_play.h"
#include "tests/support/case_name.h"

namespace qv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    ActTwo, CarriedBookEnding,
    ::testing::Values(
        EndingCase{"SwallowedByTheQuag", 0, Then(IntoTheQuag(), {"click Struggle free"}), 234, "DEATH"},
        EndingCase{"TheBeastOfTheBlackPool", 252000,
                   Then(ToReedholm(), {"click Offer to hunt the mire beast", "click Fight the beast"}), 248, "DEATH"},
        EndingCase{"TheBearOfTheBeeOak", 252000,
                   Then(OntoTheThornRoad(), {"click Leave the bees alone", "click Fight the bear"}), 281, "DEATH"}),
    CaseName());

// The beast slain, Oda joins once and the feast heals; her eel-weir leads to
// the barge, and the character page then shows what the mire road gave.
TEST(ActTwoRoads, TheMireRoadWithOdaReachesTheTowerOnTheSecondDay) {
  Played played = Play(0, Then(ToReedholm(), {"click Offer to hunt the mire beast", "click Fight the beast",
                                             "press Info", "press Rtrn", "click Join the feast",
                                             "click Set out for the Drowned Tower at dusk", "click Follow Oda",
                                             "click Creep closer to the barge", "press Info", "press Rtrn",
                                             "click Go on to the tower"}));
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  EXPECT_TRUE(Contains(played.sounds, "MIREBEASTROAR"));
  EXPECT_EQ(played.paragraphs.back(), 282);
  ASSERT_EQ(played.characterPages.size(), 2u);
  const auto& slain = played.characterPages[0];
  EXPECT_EQ(Value(slain, "Companion"), "Oda the fen-guide");
  EXPECT_EQ(Value(slain, "Zevi, friend of the fen-folk"), "");
  const auto& barge = played.characterPages[1];
  EXPECT_EQ(Value(barge, "Companion"), "Oda the fen-guide");
  EXPECT_EQ(Value(barge, "Time"), "the second day");
  EXPECT_EQ(Value(barge, "Skessari"), "hostile");
  EXPECT_EQ(Value(barge, "Roe"), "waiting with the boat");
  EXPECT_EQ(Value(barge, "Route"), "the mire road");
  EXPECT_EQ(Value(barge, "Vigour"), Value(barge, "Endurance"));
  for (const char* item : {"Fen charm", "Gale", "Net", "Moon pearl", "Water-gate", "Harpy feather"})
    EXPECT_NE(Value(barge, item), "(not held)") << item;
  EXPECT_EQ(Value(barge, "Fever"), "(not held)");
}

TEST(ActTwoRoads, TheThornRoadReachesTheTowerOnTheThirdNight) {
  Played played = Play(0, Then(Then(ToTheRing(), {"click Bow and walk round the ring"}),
                               Then(FromTheRingToTheTower(), {"press Info", "press Rtrn", "click Go on to the tower"})));
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  EXPECT_EQ(played.paragraphs.back(), 282);
  ASSERT_EQ(played.characterPages.size(), 1u);
  const auto& fell = played.characterPages[0];
  EXPECT_EQ(Value(fell, "Time"), "the third night");
  EXPECT_EQ(Value(fell, "Luck"), "ill-starred");  // the Old Gnarl's curse
  EXPECT_EQ(Value(fell, "Brukk"), "paid");
  EXPECT_NE(Value(fell, "Thornstake"), "(not held)");
}

// The dance costs its hours once, however often its page is built, and the
// rockfall's hour after it brings the dark of the moon.
TEST(ActTwoRoads, DancingWithTheGlimmerlingsCostsItsHoursOnce) {
  Played played = Play(0, Then(Then(ToTheRing(), {"click Join the dance", "press Info", "press Rtrn", "press Info",
                                                 "press Rtrn", "click Hurry on", "click Speak to the tree",
                                                 "click Go on with the Thornstake"}),
                               {"click Cross the bridge", "click Pay five crowns", "click Go on",
                                "click Climb round by the crags on your rope", "press Info"}));
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  ASSERT_EQ(played.characterPages.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(Value(played.characterPages[i], "Time"), "the third night") << i;
    EXPECT_EQ(Value(played.characterPages[i], "Luck"), "charmed") << i;
  }
  EXPECT_EQ(Value(played.characterPages[2], "Time"), "the dark of the moon");
  EXPECT_NE(Value(played.characterPages[2], "Thornstake"), "(not held)");
}

}  // namespace
}  // namespace qv::test
