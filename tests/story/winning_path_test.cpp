// The carried book's winning path, played through the real reader from the
// intro to the Beacon rekindled: every act on the way, the full victory, and
// what the character page shows at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/story/scripted_play.h"

namespace qv::test {
namespace {

// Act 1 without a die: Orrin healed and the Keeper's Word heard, Tobin
// promised, Beastspeech learnt, Vey's house opened with Pip's picks, the
// letter turned into a writ for the Marigold, and the gate lane crossed in
// smoke.
const std::vector<std::string> kAct1 = {
    "click Begin the story", "click Run down to Master Orrin", "click Heal him with Mending", "click Listen",
    "click Go down to the door", "click Tell Hask the truth", "click Go, with Hask's leave",
    "click Go out into the morning", "click Go down to the Fishmarket", "click The Dawnhouse",
    "click Speak to the weeping woman", "click Promise to bring Tobin home", "click Learn Beastspeech",
    "click Back to the Fishmarket", "click Tanners' Lane", "click Buy lockpicks from Pip",
    "click Back along the lane", "click Back to the Fishmarket", "click Heron Hill", "click Pick the lock",
    "click Go into the study", "click Back to the hall", "click Go down to the bubbling room",
    "click Back to the hall", "click Leave the house", "click The harbour",
    "click Visit the harbour-master's office", "click Back to the quay", "click Give Roe the harbour writ",
    "click Back to the Fishmarket", "click The Crooked Eel", "click Back to the Fishmarket",
    "click Leave Grellhaven", "click Throw down the smoke-powder",
    "click Go to the Mire Gate and board the Marigold"};

// Act 2 by the mire road: brandy for the Skessari, Spark for the harpy and
// the beast, oil for the slime, and Oda's eel-weir to the tower.
const std::vector<std::string> kAct2 = {
    "click Go on up the canal", "click Offer them the brandy", "click Thank Ssarith and go on",
    "click Eat a ration", "click Cast Spark at the harpy", "click Wait for the morning",
    "click Follow the old causeway", "click Throw a flask of burning oil", "click Go to the stilt village",
    "click Offer to hunt the mire beast", "click Cast Spark at its eyes", "click Join the feast",
    "click Set out for the Drowned Tower at dusk", "click Follow Oda", "click Creep closer to the barge",
    "click Go on to the tower"};

// Act 3: the riddle, the shrine's hymn and ring, the grimoire, Rime on the
// fire, Tobin freed, the wyvern calmed, and the Gale that breaks the circle.
// The dice of the arrow corridor and of the falling stone follow the seed.
const std::vector<std::string> kAct3 = {
    "type anchor", "click Go on into the tower", "click Study the murals", "press Rtrn", "click Speak with Oda",
    "click Back to the great hall", "click Follow the smell of cooking", "click Back to the great hall",
    "click Take the servants' stair down", "click Burn the webs", "click Go towards the light",
    "click Kneel and read the hymn", "click Take up the saint's ring", "click Climb up to the great hall",
    "click Climb the grand stair", "click Dodge through", "click Limp on", "click Vey's library",
    "click Study Vey's grimoire", "click Close the book", "click On to the hall of fire",
    "click Cast Rime on the jets", "click Climb on", "click Pick the lock",
    "click Climb to the top of the tower", "click Eat and rest a moment", "click Get up and go on",
    "click Climb to the roost", "click Speak to the wyvern", "click Go on to the ritual door",
    "click Burst through the door", "click Call up a Gale", "click Go for the stone", "click Catch the stone",
    "click Go to the well", "click Climb down on your rope"};

// Act 4: the silver knife, the fen charm, chalk marks, the Ferryman paid,
// light against the ghouls, food for the burrower, ice for the hydra, the
// heart burnt, the name and the Dawnword, home on the wyvern, and the Word.
const std::vector<std::string> kAct4 = {
    "click Wade along the drowned street", "click Fight with the silver knife", "click Go through the gate",
    "click Hold up the fen charm", "click Into the vaults", "click Mark the way with your chalk",
    "click Pay him the old coin", "click Climb the steps", "click Flood them with light",
    "click Go on through the catacombs", "click Throw it your food", "click Go down to the water",
    "click Freeze the water", "click Look around you", "click Burn it with Flame", "click Climb the stair",
    "click Walk through them", "click Turn to the door", "click Unlock the door with the bone key",
    "click Speak the name Vesk", "click Fight him while he falters", "click Speak the Dawnword",
    "click Finish it", "click Look at the Emberglass", "click Go", "click Run", "click Follow your chalk marks",
    "click Get up", "click Call the wyvern", "click Fly home", "click Go on", "click Make for Lantern Point",
    "click Into the lamp room", "click Speak the Keeper's Word", "click Watch the dawn come"};

// The tick count whose dice let the stone be caught at the circle.
constexpr std::uint32_t kSeed = 180;

bool Visited(const Played& played, int paragraph) {
  return std::find(played.paragraphs.begin(), played.paragraphs.end(), paragraph) != played.paragraphs.end();
}

std::string Held(const std::map<std::string, std::string>& page, const std::string& name) {
  auto it = page.find(name);
  return it == page.end() ? "(not held)" : it->second;
}

TEST(CarriedBookWin, TheWinningPathRekindlesTheBeacon) {
  Played played = Play(kSeed, Then(Then(Then(kAct1, kAct2), Then(kAct3, kAct4)), {"press Info"}));
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  for (int start : {152, 183, 217, 282, 298, 320, 329, 347, 377, 393, 403})
    EXPECT_TRUE(Visited(played, start)) << "never reached paragraph " << start;
  ASSERT_GE(played.paragraphs.size(), 2u);
  EXPECT_EQ(played.paragraphs[played.paragraphs.size() - 2], 404);  // the full victory
  EXPECT_TRUE(Contains(played.sounds, "VICTORY"));
  EXPECT_FALSE(Contains(played.sounds, "DEATH"));

  ASSERT_FALSE(played.characterPages.empty());
  const auto& end = played.characterPages.back();
  EXPECT_EQ(Held(end, "Zevi, Keeper of the Beacon"), "");
  EXPECT_EQ(Held(end, "Marrowgate"), "destroyed");
  EXPECT_EQ(Held(end, "Tobin"), "saved");
  EXPECT_EQ(Held(end, "Orrin"), "healed");
  for (const char* item : {"Emberglass", "Beacon", "Drowned crown", "Word"})
    EXPECT_NE(Held(end, item), "(not held)") << item;
}

}  // namespace
}  // namespace qv::test
