// Act 4 of the carried book, played through the real reader: a path into each
// of the act's endings but the full victory (the winning path's own test),
// each a turn off the winning road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/story/routes.h"
#include "tests/story/scripted_play.h"
#include "tests/support/case_name.h"

namespace qv::test {
namespace {

// Arrested with Orrin only bandaged, so that no one has said the Keeper's
// Word; the hymn left unread at the shrine, so that no Dawnword and no lamp-
// lore can stand in for it. The stone comes home, and the Beacon sleeps on.
std::vector<std::string> WithoutTheWord() {
  std::vector<std::string> act1 = {
      "click Begin the story", "click Run down to Master Orrin", "click Bind his wound", "click Listen",
      "click Go down to the door", "click Tell Hask the truth", "click Go quietly with the Watch",
      "click Ask Pip to pick the lock", "click Climb down into the morning", "click Go down to the Fishmarket",
      "click The Dawnhouse", "click Speak to the weeping woman", "click Promise to bring Tobin home",
      "click Learn Beastspeech", "click Back to the Fishmarket", "click Heron Hill", "click Pick the lock",
      "click Go into the study", "click Back to the hall", "click Go down to the bubbling room",
      "click Back to the hall", "click Leave the house", "click The harbour", "click Visit the harbour-master's office",
      "click Back to the quay", "click Give Roe the harbour writ", "click Back to the Fishmarket",
      "click The Crooked Eel", "click Back to the Fishmarket", "click Leave Grellhaven",
      "click Throw down the smoke-powder", "click Go to the Mire Gate and board the Marigold"};
  std::vector<std::string> road = Then(act1, Then(TheWinningRoadThroughTheMire(), TheWinningRoadThroughTheTower()));
  road = Changed(road, "click Kneel and read the hymn", "");
  road = Then(road, UpTo(TheWinningRoadThroughTheUndercity(), "click Speak the name Vesk"));
  return Then(road, {"click Fight him while he falters", "click Fight with steel", "click Hold on", "click Strike now",
                     "click Look at the Emberglass", "click Go", "click Run", "click Follow your chalk marks",
                     "click Get up", "click Call the wyvern", "click Fly home", "click Go on",
                     "click Make for Lantern Point", "click Into the lamp room", "click Try every word you know"});
}

INSTANTIATE_TEST_SUITE_P(
    ActFour, CarriedBookEnding,
    ::testing::Values(
        // The captives left in their cage: Tobin never comes home.
        EndingCase{"ABrightAndBitterDawn", 180,
                   Changed(Changed(TheWinningRoad(), "click Pick the lock", "click Leave them for now", 2),
                           "click Climb to the top of the tower", ""),
                   405, "VICTORY"},
        EndingCase{"TheBeaconSleepsOn", 0, WithoutTheWord(), 407, "ZOMBIEMOAN"},
        EndingCase{"ThrallOfTheDrownedLord", 180,
                   Then(UpTo(TheWinningRoad(), "click Unlock the door with the bone key"),
                        {"click Hear his bargain", "click Kneel"}),
                   408, "VAMPIREHISS"},
        // No chalk marks, and the luck runs out twice in the flood.
        EndingCase{"LostInTheUndercity", 0,
                   Then(UpTo(Changed(TheWinningRoad(), "click Mark the way with your chalk", "click Hurry on"),
                             "click Run"),
                        {"click Find the way", "click Follow the draught of air"}),
                   409, "WRAITHMOAN"},
        EndingCase{"SwallowedByTheBurrower", 0,
                   Then(UpTo(TheWinningRoad(), "click Go on through the catacombs"),
                        {"click Run for the cistern", "click Cut your way out"}),
                   410, "DEATH"}),
    CaseName());

}  // namespace
}  // namespace qv::test
