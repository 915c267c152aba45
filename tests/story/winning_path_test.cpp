// The carried book's winning path, played through the real reader from the
// intro to the Beacon rekindled: every act on the way, the full victory, and
// what the character page shows at the end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/story/routes.h"
#include "tests/story/scripted_play.h"

namespace qv::test {
namespace {

// The tick count whose dice let the stone be caught at the circle.
constexpr std::uint32_t kSeed = 180;

TEST(CarriedBookWin, TheWinningPathRekindlesTheBeacon) {
  Played played = Play(kSeed, Then(TheWinningRoad(), {"press Info"}));
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  for (int start : {152, 183, 217, 282, 298, 320, 329, 347, 377, 393, 403})
    EXPECT_TRUE(Visited(played, start)) << "never reached paragraph " << start;
  ASSERT_GE(played.paragraphs.size(), 2u);
  EXPECT_EQ(played.paragraphs[played.paragraphs.size() - 2], 404);  // the full victory
  EXPECT_TRUE(Contains(played.sounds, "VICTORY"));
  EXPECT_FALSE(Contains(played.sounds, "DEATH"));

  ASSERT_FALSE(played.characterPages.empty());
  const auto& end = played.characterPages.back();
  ExpectValues(end, {{"Zevi, Keeper of the Beacon", ""}, {"Marrowgate", "destroyed"}, {"Tobin", "saved"},
                     {"Orrin", "healed"}});
  for (const char* item : {"Emberglass", "Beacon", "Drowned crown", "Word"})
    EXPECT_NE(Value(end, item), "(not held)") << item;
}

}  // namespace
}  // namespace qv::test
