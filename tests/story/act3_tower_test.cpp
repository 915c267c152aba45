// Act 3 of the carried book, played through the real reader: the mire road
// breaks the ritual and goes down the well with the stone caught or lost, the
// Thorn road comes too late, each of the act's endings is reached, and the
// act's one-time changes hold when a page is built again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/story/routes.h"
#include "tests/story/scripted_play.h"
#include "tests/support/case_name.h"

namespace qv::test {
namespace {

// Spark in the lamp room leaves the heron seal, which earns Hask's horn;
// lockpicks from Pip open Vey's house for the letter and the bronze key; a
// shield from Hobb; the writ for the Marigold, and Spark in the gate lane.
const std::vector<std::string> kThroughGrellhavenWithTheHorn = {
    "click Begin the story", "click Climb to the lamp room", "click Cast Spark", "click Run down to Orrin",
    "click Bind his wound", "click Listen", "click Go down to the door", "click Show Hask what the thief left behind",
    "click Thank the captain", "click Go out into the morning", "click Go down to the Fishmarket",
    "click Tanners' Lane", "click Buy lockpicks from Pip", "click Back along the lane",
    "click Back to the Fishmarket", "click Hobb's Armoury", "click Buy the shield", "click Back to the counter",
    "click Back to the Fishmarket", "click Heron Hill", "click Pick the lock", "click Go into the study",
    "click Back to the hall", "click Leave the house", "click The harbour",
    "click Visit the harbour-master's office", "click Back to the quay", "click Give Roe the harbour writ",
    "click Back to the Fishmarket", "click Leave Grellhaven", "click Cast Spark at the crossbowman"};

// Reedholm's beast slain, the feast, Oda's eel-weir to the barge, and a
// failed try at the password (too close, and nothing heard): the gargoyle
// gate on the second day.
const std::vector<std::string> kToTheGargoylesByTheMire =
    Then(Then(kThroughGrellhavenWithTheHorn, Then(UpTheCanal(), OutOfTheQuagToReedholm())),
         {"click Offer to hunt the mire beast", "click Fight the beast", "click Join the feast",
          "click Set out for the Drowned Tower at dusk", "click Follow Oda", "click Creep closer to the barge",
          "click Creep close and listen", "click Go on to the tower"});

// The riddle, the murals, Oda sent to the boats; the webs burnt, the hymn and
// the ring at the shrine; past the arrows behind the shield, the grimoire
// (looked at from the character page once while its hours pass), Rime on the
// jets, the captives freed, the Watch called from the balcony.
const std::vector<std::string> kToTheRitual = Then(
    kToTheGargoylesByTheMire,
    {"type anchor", "click Go on into the tower", "click Study the murals", "press Rtrn", "click Speak with Oda",
     "click Back to the great hall", "click Take the servants' stair down", "click Burn the webs",
     "click Go towards the light", "click Kneel and read the hymn", "click Take up the saint's ring",
     "click Climb up to the great hall", "click Climb the grand stair", "click Raise your shield and walk on",
     "click Vey's library", "click Study Vey's grimoire", "press Info", "press Rtrn", "click Close the book",
     "click On to the hall of fire", "click Cast Rime on the jets", "click Climb on", "click Pick the lock",
     "click Climb to the top of the tower", "click Blow the Watch horn from the balcony", "click Signal the boats",
     "click Go to the ritual door", "click Burst through the door"});

// The Gale breaks the circle; the stone is caught or falls (the way on has
// the same name), and the character page is looked at by the well.
const std::vector<std::string> kBreakTheRitualAndGoDown =
    Then(kToTheRitual, {"click Call up a Gale", "click Go for the stone", "click Catch the stone",
                        "click Go to the well", "press Info", "press Rtrn", "click Climb down on your rope"});

// The glimmerlings' dance brings the dark of the moon; the riddle, the kitchen,
// the arrows dodged, the jets outrun, the captives left, a rest on the top
// stair (looked at from the character page), the wyvern crept past.
const std::vector<std::string> kTooLateByTheThornRoad = Then(
    ToTheRing(),
    {"click Join the dance", "click Hurry on", "click Speak to the tree", "click Go on with the Thornstake",
     "click Cross the bridge", "click Pay five crowns", "click Go on", "click Climb round by the crags on your rope",
     "click Go on to the tower", "type Anchor", "click Go on into the tower", "click Follow the smell of cooking",
     "click Back to the great hall", "click Climb the grand stair", "click Dodge through", "click The hall of fire",
     "click Time the jets and run", "click Climb on", "click Leave them for now", "click Eat and rest a moment",
     "press Info", "press Rtrn", "click Get up and go on", "click Climb to the roost", "click Sneak past",
     "click Go to the door", "click Open the door", "click Run to the well", "press Info", "press Rtrn",
     "click Climb down on your rope"});

INSTANTIATE_TEST_SUITE_P(
    ActThree, CarriedBookEnding,
    ::testing::Values(
        EndingCase{"TheHeronsServant", 0, Then(kToTheRitual, {"click Listen to Vey", "click Take his hand"}), 345,
                   "WEAKNESS"},
        EndingCase{"DeathInTheGuardroom", 120,
                   Then(kToTheGargoylesByTheMire,
                        {"type anchor", "click Go on into the tower", "click Open the guardroom door", "click Fight"}),
                   346, "DEATH"}),
    CaseName());

// The same way to the well, with the stone caught or lost at the catch.
struct CatchCase {
  const char* name;
  std::uint32_t seed;
  int outcome;            // 329 caught, 332 fallen
  const char* character;  // the character page's first line
  bool holdsTheStone;
};

class ActThreeCatch : public ::testing::TestWithParam<CatchCase> {};

TEST_P(ActThreeCatch, TheMireRoadBreaksTheRitualAndGoesDownTheWell) {
  const CatchCase& c = GetParam();
  Played played = Play(c.seed, kBreakTheRitualAndGoDown);
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  EXPECT_EQ(played.paragraphs.back(), 347);
  EXPECT_TRUE(Visited(played, c.outcome));
  for (const char* sound : {"GARGOYLESCRAPE", "FIREBURNING", "HEALING", "HORNBLAST", "CREATIONCIRCLE", "WHIRLWIND"})
    EXPECT_TRUE(Contains(played.sounds, sound)) << sound;
  ASSERT_EQ(played.characterPages.size(), 2u);
  EXPECT_EQ(Value(played.characterPages[0], "Time"), "the third night");
  const auto& well = played.characterPages[1];
  EXPECT_EQ(Value(well, c.character), "");
  EXPECT_EQ(Value(well, "Emberglass") != "(not held)", c.holdsTheStone);
  // The grimoire's hours counted once; Oda gone to the boats but still a companion.
  ExpectValues(well, {{"Time", "the third night"}, {"Gargoyles", "passed"}, {"Captives", "freed"},
                      {"Ritual", "broken"}, {"Vey", "fled"}, {"Marrowgate", "waking"}, {"Escape", "by boat"},
                      {"Lamp-lore", "deep"}, {"Oil", "1"}, {"Companion", "Oda the fen-guide"},
                      {"Poison", "(not held)"}});
  for (const char* held : {"True name", "Dawnword", "Stormcall", "Rime", "Flame", "Hymn", "Seren's ring", "Chalk",
                           "Grimoire", "Shrine", "Muster", "Spiders", "Fire hall", "Arrow trap"})
    EXPECT_NE(Value(well, held), "(not held)") << held;
}

INSTANTIATE_TEST_SUITE_P(
    Stone, ActThreeCatch,
    ::testing::Values(CatchCase{"Caught", 420, 329, "Zevi, bearer of the Emberglass", true},
                      CatchCase{"Fallen", 0, 332, "Zevi, friend of the fen-folk", false}),
    CaseName());

// At the dark of the moon the ritual door opens on the end of it. The rest on
// the top stair costs one ration and heals no further than Endurance.
TEST(ActThreeTower, TheThornRoadAtTheDarkOfTheMoonComesTooLate) {
  Played played = Play(1140, kTooLateByTheThornRoad);
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  EXPECT_EQ(played.paragraphs.back(), 347);
  EXPECT_TRUE(Visited(played, 321));
  EXPECT_FALSE(Visited(played, 322));
  ASSERT_EQ(played.characterPages.size(), 2u);
  const auto& rested = played.characterPages[0];
  EXPECT_EQ(Value(rested, "Vigour"), Value(rested, "Endurance"));
  EXPECT_EQ(Value(rested, "Rations"), "1");
  ExpectValues(played.characterPages[1],
               {{"Time", "the dark of the moon"}, {"Ritual", "finished"}, {"Marrowgate", "risen"}, {"Vey", "fled"},
                {"Captives", "caged"}, {"Skarr", "unseen"}, {"Emberglass", "(not held)"}, {"Antidote", ""}});
}

}  // namespace
}  // namespace qv::test
