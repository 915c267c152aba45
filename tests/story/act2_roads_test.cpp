// Act 2 of the carried book, played through the real reader: each road
// reaches the Drowned Tower (282), each of the act's endings is reached, and
// the act's one-time changes hold when a page is built again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/story/scripted_play.h"

namespace qv::test {
namespace {

// Out of the cells with Pip, into Vey's house for the letter and the
// smoke-powder, and through the gate lane in the smoke: no dice on the way.
const std::vector<std::string> kToTheGate = {
    "click Begin the story", "click Run down to Master Orrin", "click Bind his wound", "click Listen",
    "click Go down to the door", "click Tell Hask the truth", "click Go quietly with the Watch",
    "click Ask Pip to pick the lock", "click Climb down into the morning", "click Go down to the Fishmarket",
    "click Heron Hill", "click Pick the lock", "click Go into the study", "click Back to the hall",
    "click Go down to the bubbling room", "click Back to the hall", "click Leave the house"};

// The letter buys a writ, the writ buys the Marigold; up the canal past the
// Skessari and the harpy with Spark, and across the mire.
const std::vector<std::string> kIntoTheQuag = Then(
    kToTheGate,
    {"click The harbour", "click Visit the harbour-master's office", "click Back to the quay",
     "click Give Roe the harbour writ", "click Back to the Fishmarket", "click Leave Grellhaven",
     "click Throw down the smoke-powder", "click Go to the Mire Gate and board the Marigold", "click Go on up the canal",
     "click Cast Spark at their leader", "click Go on up the channel", "click Eat a ration",
     "click Cast Spark at the harpy", "click Wait for the morning", "click Strike straight across the mire"});

const std::vector<std::string> kToReedholm =
    Then(kIntoTheQuag, {"click Throw your rope round the dead tree", "click Go to the stilt village"});

const std::vector<std::string> kOntoTheThornRoad =
    Then(kToTheGate, {"click Leave Grellhaven", "click Throw down the smoke-powder",
                      "click Walk out of the East Gate onto the Thorn road", "click Follow the sound of the axes",
                      "click Wish them luck and go on", "click Build a fire", "click Go on in the morning light"});

// Past the bees with a comb (stung or not, the way on has the same name) and
// the bear fed with it.
const std::vector<std::string> kToTheRing =
    Then(kOntoTheThornRoad, {"click Snatch a comb", "click Turn round slowly", "click Offer the honeycomb",
                             "click Go on through the wood"});

const std::vector<std::string> kFromTheRingToTheTower = {
    "click Set it alight",  "click Go on with the burnt stake", "click Cross the bridge",
    "click Pay five crowns", "click Go on", "click Climb round by the crags on your rope"};

INSTANTIATE_TEST_SUITE_P(
    ActTwo, CarriedBookEnding,
    ::testing::Values(
        EndingCase{"SwallowedByTheQuag", 0, Then(kIntoTheQuag, {"click Struggle free"}), 234, "DEATH"},
        EndingCase{"TheBeastOfTheBlackPool", 252000,
                   Then(kToReedholm, {"click Offer to hunt the mire beast", "click Fight the beast"}), 248, "DEATH"},
        EndingCase{"TheBearOfTheBeeOak", 252000,
                   Then(kOntoTheThornRoad, {"click Leave the bees alone", "click Fight the bear"}), 281, "DEATH"}),
    EndingName);

std::string Value(const std::map<std::string, std::string>& page, const std::string& name) {
  auto it = page.find(name);
  return it == page.end() ? "(not held)" : it->second;
}

// The beast slain, Oda joins once and the feast heals; her eel-weir leads to
// the barge, and the character page then shows what the mire road gave.
TEST(ActTwoRoads, TheMireRoadWithOdaReachesTheTowerOnTheSecondDay) {
  Played played = Play(0, Then(kToReedholm, {"click Offer to hunt the mire beast", "click Fight the beast",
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
  Played played = Play(0, Then(Then(kToTheRing, {"click Bow and walk round the ring"}),
                               Then(kFromTheRingToTheTower, {"press Info", "press Rtrn", "click Go on to the tower"})));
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
  Played played = Play(0, Then(Then(kToTheRing, {"click Join the dance", "press Info", "press Rtrn", "press Info",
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
