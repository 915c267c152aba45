// The carried book: the table shape the reader and its state file rely on,
// and scripted paths through the real reader into the book's endings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/data/carried_book.h"
#include "shell/state_file.h"
#include "tests/story/scripted_play.h"
#include "tests/support/case_name.h"

namespace qv::test {
namespace {

const Book& Carried() { return CarriedBook(); }

TEST(CarriedBookShape, CountsGiveTheStateFileItsSize) {
  EXPECT_EQ(Carried().variableCount, 141);
  EXPECT_EQ(Carried().restartPointCount, 19);
  EXPECT_EQ(StateLayoutFor(Carried()).size, 8232);
  EXPECT_GE(Carried().pictureCount, 43);
}

TEST(CarriedBookShape, SoundsStandInTheReadersOrder) {
  static const char* const kNames[] = {
      "IMPGIGGLE", "LIGHTNING", "VAMPIREHISS", "MAGICBOLT", "FIREBALL", "ROCKFALL", "FIREJET", "SCREAM",
      "WEAKNESS", "BUBBLING", "HITBYOPPONENT", "PURPLEWORMROAR", "QUICKSAND", "STONESCRAPE", "DRAWSWORD",
      "SLIME", "FIREBURNING", "SKITTERING", "ROPEWHIRL", "HARPYCRY", "CREATIONCIRCLE", "SNORING",
      "GIANTFOOTSTEPS", "GARGOYLESCRAPE", "SKELETONBONES", "ZOMBIEMOAN", "WRAITHMOAN", "ICESTORM",
      "HORNBLAST", "WHIRLWIND", "WEAPONWHOOSH", "SWORDHIT", "ARMOURCLANKING", "UNLOCKCLICK", "AXECHOPS",
      "BARRIERSPELL", "WOMANCRYING", "VAMPIREDEATH", "THUMP", "SMASHINGBOTTLE", "WASPBUZZING", "SNAKEHISS",
      "BIRDSONG", "TREEMONSTER", "OGREROAR", "STREAM", "LIZARDMANHISS", "TOADCROAK", "SPLASH",
      "GALLOPINGHOOVES", "FAIRYTINKLE", "MIREBEASTROAR", "TROLLEATING", "TROLLROAR", "HYDRAROAR",
      "BEARGROWL", "GLOBEOFLIGHT", "FISHSPLASH", "HEALING", "IDENTIFY", "ROPECREAK", "ROPEBREAK",
      "CROWDTALKING", "DICEROLLING", "GHOULGROWL", "WYVERNWINGS", "WYVERNROAR", "WOLFHOWL",
      "DISRUPTUNDEAD", "DEATH", "ARROW", "VICTORY"};
  ASSERT_EQ(Carried().soundCount, 72);
  for (int i = 0; i < 72; ++i) EXPECT_STREQ(SoundName(Carried(), i), kNames[i]) << "sound " << i;
}

// A screen reader names a picture hotword by its text, and the terminal
// reader shows the text where it draws no picture: each says what its
// picture alone shows.
TEST(CarriedBookShape, EveryPictureHasATextOfItsOwn) {
  std::set<std::string> seen;
  for (int p = 0; p < Carried().pictureCount; ++p) {
    const char* text = PictureText(Carried(), p);
    ASSERT_NE(text, nullptr) << "picture " << p;
    EXPECT_GT(std::strlen(text), 0u) << "picture " << p;
    EXPECT_TRUE(seen.insert(text).second) << "picture " << p << " has the text of another: " << text;
  }
}

TEST(CarriedBookShape, FixedParagraphsAndDescriptions) {
  EXPECT_FALSE(ParagraphHasText(Carried(), 1));
  // The book writes its own hints page (7) and leaves the character page (6)
  // to the reader.
  for (int p : {2, 3, 4, 5, 7}) EXPECT_TRUE(ParagraphHasText(Carried(), p)) << p;
  EXPECT_FALSE(ParagraphHasText(Carried(), 6));
  for (int p : {8, 9, 10}) {
    const ParagraphRecord* record = FindParagraph(Carried(), p);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(ParagraphHasText(Carried(), p)) << p;
    EXPECT_EQ(record->firstWord, record->endWord) << p;
  }
  for (int v = 0; v < Carried().variableCount; ++v)
    EXPECT_EQ(FindVariable(Carried(), v)->descriptionParagraph + 1, v + 11) << "variable " << v;
}

TEST(CarriedBookShape, OneCharacterVariableAndEveryKind) {
  int characters = 0, numbers = 0, pictures = 0;
  for (int v = 0; v < Carried().variableCount; ++v) {
    const VariableRecord& var = *FindVariable(Carried(), v);
    if (std::string(var.name) == "Character") {
      ++characters;
      EXPECT_GT(var.valueLimit, 1);
    }
    numbers += var.kind == kNumberVariable;
    pictures += var.kind == kPictureVariable;
  }
  EXPECT_EQ(characters, 1);
  EXPECT_GE(numbers, 1);
  EXPECT_GE(pictures, 1);
}

// The night at the Beacon, choosing to bind Orrin and go down to the door.
const std::vector<std::string> kToTheWatch = {
    "click Begin the story", "click Run down to Master Orrin", "click Bind his wound", "click Listen",
    "click Go down to the door"};

TEST_P(CarriedBookEnding, IsReachedAndLeadsToTheRestartPage) {
  const EndingCase& c = GetParam();
  Played played = Play(c.seed, Then(c.actions, {"click Go to the restart page"}));
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  ASSERT_GE(played.paragraphs.size(), 2u);
  EXPECT_EQ(played.paragraphs[played.paragraphs.size() - 2], c.ending);
  EXPECT_EQ(played.paragraphs.back(), 3);
  EXPECT_TRUE(Contains(played.sounds, c.sound)) << c.sound;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CarriedBookEnding,
    ::testing::Values(
        // Arrested with Orrin too weak to speak, and waiting for the magistrate.
        EndingCase{"LongWaitInTheCells", 60,
                   Then(kToTheWatch, {"click Tell Hask the truth", "click Go quietly with the Watch",
                                      "click Wait for the magistrate"}),
                   181, "ZOMBIEMOAN"},
        // Out of the cells with Pip, straight to the gate lane, and the fight goes wrong.
        EndingCase{"FallenInTheGateLane", 180,
                   Then(kToTheWatch,
                        {"click Tell Hask the truth", "click Go quietly with the Watch",
                         "click Ask Pip to pick the lock", "click Climb down into the morning",
                         "click Go down to the Fishmarket", "click The Crooked Eel", "click Back to the Fishmarket",
                         "click Leave Grellhaven", "click Fight"}),
                   216, "DEATH"}),
    CaseName());

// A wound is taken once: coming back to its page from the character page
// builds the page again, and the book's guard keeps the loss from counting
// twice.
TEST(CarriedBookPlay, AWoundCountsOnceWhenItsPageIsBuiltAgain) {
  Played played = Play(60, {"click Begin the story", "click Run down to Master Orrin", "click Chase the masked men",
                            "click Fight him", "press Info", "press Rtrn", "press Info"});
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();
  ASSERT_EQ(played.firstItemValues.size(), 2u);
  EXPECT_EQ(played.firstItemValues[0], "11");
  EXPECT_EQ(played.firstItemValues[1], "11");
  EXPECT_TRUE(Contains(played.sounds, "SWORDHIT"));
}

}  // namespace
}  // namespace qv::test
