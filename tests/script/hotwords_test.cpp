// Hotwords: the buttons, dice and typed answers a page offers, and the move
// each makes when chosen.
#include "script/hotwords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/scanner.h"
#include "script/variables.h"
#include "shell/commands.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

// Variable 0 and restart point 0 are there for FullTableTakesNoMore, whose commands name them; the
// other tests need a book but neither entry.
const char kTables[] = "@variable 0 Lamp text describe P1 values unlit lit\n@restart 0 P3\n";

// Button ids count up from 5000 in the order the hotwords are registered, whichever command letter
// made them, so the second button of a page is 5001.
constexpr std::int16_t kFirstButton = 5000;
constexpr std::int16_t kFirstBox = 4000;

// Targets in the text are one below the paragraph reached: 1188 in a command leads to 1189 in
// current. The last three fields are the navigation state expected after the choice.
struct MoveCase {
  const char* name;
  const char* text;
  bool startOnSideTrip;
  const char* items;
  std::int16_t chosen;  // control id
  std::int16_t current;
  std::int16_t returnParagraph;
  bool mainStory;
};

class ButtonMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ButtonMoves, LeadToTheirParagraph) {
  const MoveCase& c = GetParam();
  ScriptReader s(kTables);
  // The trip goes from the starting paragraph 2 to 9 and leaves 2 as the place to return to. That
  // is why FollowOnSideTrip expects 2 in returnParagraph and not 9.
  if (c.startOnSideTrip) GoToParagraph(s.r(), 9, NavigationMode::SideTrip);
  s.Scan(c.text);
  EXPECT_EQ(s.Items(), c.items);
  FollowHotword(s.r(), c.chosen, "");
  EXPECT_EQ(s.r().nav.current, c.current);
  EXPECT_EQ(s.r().nav.returnParagraph, c.returnParagraph);
  EXPECT_EQ(s.r().nav.mainStory, c.mainStory);
}

// M stays on the line it finds: in the main story returnParagraph moves along with current, on a
// side trip it keeps its value. g begins a side trip and leaves 2 to return to, while m goes back
// to the main story, so returnParagraph becomes 801 together with current. An id with no hotword
// behind it, such as 5001 on a page with one button, changes nothing.
const MoveCase kMoveCases[] = {
    {"FollowInMainStory", R"(<M "Create" 1188><G>)", false, R"(button0"Create")", kFirstButton, 1189, 1189, true},
    {"FollowOnSideTrip", R"(<M "Create" 1188><G>)", true, R"(button0"Create")", kFirstButton, 1189, 2, false},
    {"SideTrip", R"(<g "Advice" 1222><G>)", false, R"(button0"Advice")", kFirstButton, 1223, 2, false},
    {"MainStoryEndsSideTrip", R"(<m "Go north" 800><G>)", true, R"(button0"Go north")", kFirstButton, 801, 801,
     true},
    {"NoSpaceAfterLetter", R"(<M"Go" 4><G>)", false, R"(button0"Go")", kFirstButton, 5, 5, true},
    {"PictureWithDollar", "<M $2 10><G>", false, "button0#", kFirstButton, 11, 11, true},
    {"PictureNumber", "<M 1 10><G>", false, "button0#", kFirstButton, 11, 11, true},
    {"SecondOfTwo", R"(<M "a" 10><M "b" 20><G>)", false, R"(button0"a" button1"b")", kFirstButton + 1, 21, 21,
     true},
    {"UnknownIdDoesNothing", R"(<M "a" 10><G>)", false, R"(button0"a")", kFirstButton + 1, 2, 2, true},
    {"EmptyLabel", R"(<M "" 10><G>)", false, R"(button0"")", kFirstButton, 11, 11, true},
};

INSTANTIATE_TEST_SUITE_P(Hotwords, ButtonMoves, ::testing::ValuesIn(kMoveCases), CaseName());

// The interpreter says where a chosen hotword leads; the shell makes the move.
TEST(Hotwords, ResolvingReturnsTheMoveAndMakesNone) {
  ScriptReader s(kTables);
  s.Scan(R"(<M "a" 10><g "b" 20><m "c" 30><G>)");
  // The resolved move already has the one added, so target 10 in the text comes back as paragraph
  // 11.
  const ParagraphMove expected[] = {
      {11, NavigationMode::Follow}, {21, NavigationMode::SideTrip}, {31, NavigationMode::MainStory}};
  for (std::int16_t i = 0; i < 3; ++i) {
    std::optional<ParagraphMove> move = ResolveHotword(s.r(), static_cast<std::int16_t>(kFirstButton + i), "");
    // This has to stop the test on an empty result, because the next two lines dereference the
    // optional.
    ASSERT_TRUE(move.has_value()) << i;
    EXPECT_EQ(move->paragraph, expected[i].paragraph) << i;
    EXPECT_EQ(move->mode, expected[i].mode) << i;
  }
  // 5003 is one past the last of the three buttons; an unknown id gives an empty optional, not a
  // move to some default paragraph.
  EXPECT_FALSE(ResolveHotword(s.r(), kFirstButton + 3, "").has_value()) << "no such hotword";
  EXPECT_EQ(s.r().nav.current, 2) << "nothing moved";
  EXPECT_TRUE(s.r().cycle.pageDirty()) << "nothing asked for a rebuild";
}

TEST(Hotwords, PictureButtonShowsThePicturesBitmap) {
  ScriptReader s(kTables);
  s.Scan("<M $2 10><G>");
  // The control is looked up by the handle stored in the page's button record, so this also checks
  // that the record refers to a control the platform has.
  const HeadlessPlatform::Control* control = s.platform().control(s.r().page.buttons[0].control);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->spec.id, kFirstButton);
  EXPECT_NE(s.r().page.buttons[0].bitmap, 0);
}

TEST(Hotwords, LongLabelIsCutAndTheTargetStillRead) {
  ScriptReader s(kTables);
  // The first raw literal ends at its own closing parenthesis and quote, so it contributes just
  // the start of the command and the label's opening quote.
  s.Scan(R"(<M ")" + std::string(120, 'x') + R"(" 5><G>)");
  // 99 characters are kept, yet reading must go on to the closing quote. If it stopped at the cut,
  // the remaining x's would stand where the target 5 is expected.
  EXPECT_EQ(std::string(s.r().page.buttons[0].label), std::string(99, 'x'));
  FollowHotword(s.r(), kFirstButton, "");
  EXPECT_EQ(s.r().nav.current, 6);
}

// Places the generator so that its next roll of a die with this many sides
// comes out as roll.
void PrepareRoll(Reader& r, int sides, int roll) {
  // The search tries states upwards from 0 and has no other way out, so roll must lie between 1
  // and sides; any other value would loop forever.
  for (std::uint32_t state = 0;; ++state) {
    // One step of the generator, in unsigned arithmetic that wraps at 32 bits. It must match the
    // step NextRandom makes, or the prepared roll would not come out.
    std::uint32_t next = state * 214013u + 2531011u;
    // Fifteen bits from bit 16 up give 0 to 32767, and the remainder plus one gives the die. State
    // 0 steps to 2531011, whose output is 38, which is 19 on 20 sides and 39 on 100.
    if (static_cast<int>((next >> 16) & 32767u) % sides + 1 == roll) {
      // The state stored is the one before the step, because the roll itself makes the step. The
      // true marks the generator as seeded, so that first use does not replace the state from the
      // tick count.
      r.random = {state, true};
      return;
    }
  }
}

struct DiceCase {
  const char* name;
  const char* text;
  int sides;
  std::vector<std::pair<int, std::int16_t>> rolls;  // roll, paragraph reached
};

class Dice : public ::testing::TestWithParam<DiceCase> {};

TEST_P(Dice, RollsLeadToTheirBands) {
  const DiceCase& c = GetParam();
  // Choosing the hotword moves the reader to another paragraph, so each roll gets a fresh one.
  for (auto [roll, paragraph] : c.rolls) {
    ScriptReader s(kTables);
    s.Scan(c.text);
    PrepareRoll(s.r(), c.sides, roll);
    FollowHotword(s.r(), kFirstButton, "");
    EXPECT_EQ(s.r().nav.current, paragraph) << "roll " << roll;
  }
}

// L rolls 20 sides against one threshold: with 16, rolls up to 16 take the first target and 17 the
// second. d rolls 100 sides and its groups add up, so three times 25 gives bands ending at 25, 50
// and 75, and the final number takes the rest. With fewer groups the final number still catches
// every roll above the last sum.
const DiceCase kDiceCases[] = {
    {"Climb", R"(<L "Climb" (16) 230 231><G>)", 20, {{1, 231}, {16, 231}, {17, 232}, {20, 232}}},
    {"ZeroAlwaysFails", R"(<L "Try" (0) 10 20><G>)", 20, {{1, 21}, {20, 21}}},
    {"TwentyAlwaysSucceeds", R"(<L "Try" (20) 10 20><G>)", 20, {{1, 11}, {20, 11}}},
    {"DrinkFourBands",
     R"(<d "Drink" (25) 1288 (25) 1289 (25) 1290 1291><G>)",
     100,
     {{1, 1289}, {25, 1289}, {26, 1290}, {50, 1290}, {51, 1291}, {75, 1291}, {76, 1292}, {100, 1292}}},
    {"TwoGroups", R"(<d "label" (30) 10 (30) 20 30><G>)", 100, {{1, 11}, {30, 11}, {31, 21}, {60, 21}, {61, 31}, {100, 31}}},
    // 80 + 60 wraps to -116 in 8 bits: the second band never matches.
    {"SumWrapsBelowZero", R"(<d "label" (80) 10 (60) 20 30><G>)", 100, {{1, 11}, {80, 11}, {81, 31}, {100, 31}}},
    {"OneGroup", R"(<d "label" (50) 10 30><G>)", 100, {{50, 11}, {51, 31}}},
};

INSTANTIATE_TEST_SUITE_P(Hotwords, Dice, ::testing::ValuesIn(kDiceCases), CaseName());

TEST(Hotwords, DiceThresholdsAreHeldInEightBits) {
  ScriptReader s(kTables);
  s.Scan(R"(<d "label" (80) 10 (60) 20 (300) 30 40><G>)");
  const HotwordEntry& e = s.r().hotwords.entries[0];
  EXPECT_EQ(e.value, 80);
  EXPECT_EQ(e.secondThreshold, -116);
  // 440 keeps its low 8 bits, 184, which reads as -72. Adding 300 to the already wrapped -116
  // gives the same byte.
  EXPECT_EQ(e.thirdThreshold, static_cast<std::int8_t>(140 + 300));
  // Targets are stored as written in the text; the one is added later, when the hotword is
  // resolved.
  EXPECT_EQ(e.thirdTarget, 30);
  EXPECT_EQ(e.failureTarget, 40);
}

// A threshold of any size only wraps in the 8-bit sums (the sanitizer build
// catches an overflowing sum of the whole numbers).
TEST(Hotwords, HugeDiceThresholdsWrapInEightBits) {
  ScriptReader s(kTables);
  s.Scan(R"(<d "label" (1) 10 (2147483647) 20 (-2147483648) 30 40><G>)");
  const HotwordEntry& e = s.r().hotwords.entries[0];
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(e.secondThreshold, 0);  // 1 + 0xFF
  EXPECT_EQ(e.thirdThreshold, 0);   // 0 + 0x00
  EXPECT_EQ(e.failureTarget, 40);
}

TEST(Hotwords, GeneratorIsSeededFromTheTickCountOnFirstUse) {
  // Seeding happens once per reader, so every call builds a new one with its own tick count.
  auto firstRolls = [](std::uint32_t ticks) {
    HeadlessOptions options;
    options.tickCount = ticks;
    ScriptReader s(kTables, options);
    std::vector<std::int32_t> rolls;
    for (int i = 0; i < 3; ++i) rolls.push_back(NextRandom(s.r()));
    return rolls;
  };
  std::vector<std::int32_t> at6000 = firstRolls(6000);
  EXPECT_EQ(at6000[0], 365);  // seed 100
  // The seed is the tick count divided by 60 with the fraction dropped: 6000 and 6059 both give
  // 100, and 6060 is the first to give 101.
  EXPECT_EQ(firstRolls(6059), at6000);
  EXPECT_NE(firstRolls(6060), at6000);
  for (std::int32_t roll : firstRolls(123456789)) {
    EXPECT_GE(roll, 0);
    EXPECT_LE(roll, 32767);
  }
}

struct AnswerCase {
  const char* name;
  const char* text;
  int maxLength;
  std::vector<std::pair<const char*, std::int16_t>> typed;  // text typed, paragraph reached
};

class TypedAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TypedAnswers, LeadToTheMatchingAnswer) {
  const AnswerCase& c = GetParam();
  for (auto [typed, paragraph] : c.typed) {
    ScriptReader s(kTables);
    s.Scan(c.text);
    ASSERT_EQ(s.Items(), "box0");
    const HeadlessPlatform::Control* box = s.platform().control(s.r().page.entries[0].control);
    ASSERT_NE(box, nullptr);
    // The box accepts as many characters as the longest answer has, counted as written: the inner
    // space of "c c" counts, which makes 3.
    EXPECT_EQ(box->limit, c.maxLength);
    // The typed text is passed in directly and not through the box, so cases may be longer than
    // its limit, such as the seven characters of " b o w ".
    FollowHotword(s.r(), kFirstBox, typed);
    EXPECT_EQ(s.r().nav.current, paragraph) << '"' << typed << '"';
  }
}

// The last number of the command is the target when no answer matches. Case and spaces are ignored
// on both sides, but the rest must match in full, so "bo" and "redblue" fail. An empty answer does
// not match even empty input. An answer of 26 letters is held as its first 19, and typing those 19
// matches.
const AnswerCase kAnswerCases[] = {
    {"Bow",
     "<S (bow) 348 349><G>",
     3,
     {{"bow", 349}, {"BOW", 349}, {"Bow", 349}, {" b o w ", 349}, {"b w", 350}, {"bo", 350}, {"", 350}, {"   ", 350}}},
    {"TwoAnswers", "<S (red) 10 (blue) 20 30><G>", 4, {{"blue", 21}, {"Red", 11}, {"gree", 31}, {"redblue", 31}}},
    {"ThreeAnswers", "<S (a) 1 (bb) 2 (c c) 3 4><G>", 3, {{"A", 2}, {"BB", 3}, {"cc", 4}, {"d", 5}}},
    {"OtherCharactersAsTheyAre", "<S (x-1) 1 2><G>", 3, {{"X-1", 2}, {"x_1", 3}}},
    {"EmptyAnswerMatchesNothing", "<S () 1 2><G>", 0, {{"", 3}}},
    {"LongAnswerIsCut", "<S (abcdefghijklmnopqrstuvwxyz) 1 2><G>", 19, {{"abcdefghijklmnopqrs", 2}}},
};

INSTANTIATE_TEST_SUITE_P(Hotwords, TypedAnswers, ::testing::ValuesIn(kAnswerCases), CaseName());

TEST(Hotwords, SameAnswer) {
  EXPECT_TRUE(SameAnswer("Bow", "bOW"));
  EXPECT_TRUE(SameAnswer("  ", ""));
  // Both orders are tried because a comparison that ends with the shorter string would accept a
  // prefix on one side.
  EXPECT_FALSE(SameAnswer("bow", "bows"));
  EXPECT_FALSE(SameAnswer("bows", "bow"));
  // These two characters differ by 32, just as an upper and lower case letter do, so folding by
  // that bit alone would make them equal.
  EXPECT_FALSE(SameAnswer("[", "{"));  // only a to z fold
}

// With the table full, a hotword command registers nothing and makes no
// control; the dispatcher's message still follows it.
TEST(Hotwords, FullTableTakesNoMore) {
  const char* commands[] = {
      R"(<M "x" 1>)", R"(<L "x" (5) 1 2>)", "<S (x) 1 2>", R"(<R %0 1 "x" 1>)", R"(<N %0 "x" 1>)", R"(<u *0 "x">)",
  };
  std::string hundred;
  for (int i = 0; i < kHotwordCapacity; ++i) hundred += R"(<M "h" 1>)";
  const std::string full = "Hotwords structure array overflow";
  for (const char* command : commands) {
    ScriptReader s(kTables);
    // Without a recorded point the u command would be skipped as unreached and would not test the
    // full table.
    RecordRestartPoint(s.r(), 0);
    s.Scan(hundred + command);
    EXPECT_EQ(s.r().scanner.hotwordCount, kHotwordCapacity) << command;
    EXPECT_EQ(s.platform().controls().size(), static_cast<std::size_t>(kHotwordCapacity)) << command;
    EXPECT_EQ(s.r().page.itemCount, kHotwordCapacity) << command;
    // The R command without room for its hotword must not fall back to setting the variable at
    // once.
    EXPECT_EQ(GetVariableValue(s.r(), 0), 0) << command;
    // One message follows the hundredth M, which fills the table, and one follows the extra
    // command.
    EXPECT_EQ(s.TakeMessages(), std::vector<std::string>(2, full)) << command;
  }
}

}  // namespace
}  // namespace qv::test
