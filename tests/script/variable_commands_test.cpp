// Variable commands: setting, adding, copying, randomising and showing
// values, held flags, restart points, now or when a hotword is chosen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script/hotwords.h"
#include "script/scanner.h"
#include "script/variables.h"
#include "shell/commands.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

// The variables cover the ranges a value can have. Variable 0 has five values, so 0 to 4; variable
// 1 has no list and can only hold 0; variable 2 is a number from -50 to 999; variable 5 may not go
// below 2. The single value of variable 6 is 50 characters long, to overflow a title. Restart
// point 0 is the only one with a title.
const char kTables[] =
    "@variable 0 Five text describe P1 values a b c d e\n"
    "@variable 1 Plain text describe P1\n"
    "@variable 2 Count number limit 1000 min -50 describe P1\n"
    "@variable 3 Ten text describe P1 values 0..9\n"
    "@variable 4 Face picture describe P1 values 1 2\n"
    "@variable 5 Floor text min 2 describe P1 values 0..5\n"
    "@variable 6 Long text describe P1 values wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
    "@restart 0 P3 Cellar\n@restart 1 P4\n@restart 2 P4\n@restart 3 P5\n";

constexpr std::int16_t kFirstButton = 5000;

// The before values are stored directly, without the clamping that the commands in text apply.
// Variable 0 has five values, so setting it to 7 stores 4, and a random 38 is reduced to 38 % 5,
// which is 3.
struct SetCase {
  const char* name;
  Values before;
  const char* text;
  int variable;
  int expected;
};

class ImmediateChanges : public ::testing::TestWithParam<SetCase> {};

TEST_P(ImmediateChanges, StoreTheClampedValue) {
  const SetCase& c = GetParam();
  ScriptReader s(kTables);
  SetValues(s.r(), c.before);
  s.Scan(c.text);
  EXPECT_EQ(GetVariableValue(s.r(), c.variable), c.expected);
  // A command without a label takes effect during the scan and must not take a place in the
  // hotword table.
  EXPECT_EQ(s.r().scanner.hotwordCount, 0);
  EXPECT_TRUE(s.TakeMessages().empty());
}

// The generator's first output from a tick count of 0 is 38.
const SetCase kSetCases[] = {
    {"SetInRange", {}, "<R %0 2><G>", 0, 2},
    {"SetAboveLimit", {}, "<R %0 7><G>", 0, 4},
    {"SetBelowZero", {{0, 3}}, "<R %0 -3><G>", 0, 0},
    {"SetWithoutList", {}, "<R %1 1><G>", 1, 0},
    {"SetMissingNumber", {{3, 5}}, "<R %3><G>", 3, 0},
    {"SetTrailingSpace", {}, "<R %3 4 ><G>", 3, 4},
    {"SetToMinimum", {}, "<R %5 0><G>", 5, 2},
    {"NumberNegative", {}, "<R %2 -20><G>", 2, -20},
    {"NumberAboveLimit", {}, "<R %2 5000><G>", 2, 999},
    {"NumberBelowMinimum", {}, "<R %2 -100><G>", 2, -50},
    {"AddNotBelowZero", {{3, 1}}, "<r %3 -2><G>", 3, 0},
    {"AddUp", {{3, 2}}, "<r %3 1><G>", 3, 3},
    {"AddClampedAtLimit", {{3, 8}}, "<r %3 5><G>", 3, 9},
    {"CopyOther", {{0, 4}}, "<R %3 %0><G>", 3, 4},
    {"CopyClampedToOwnRange", {{3, 9}}, "<R %0 %3><G>", 0, 4},
    {"CopyOutsideTableReadsZero", {{3, 5}}, "<R %3 %500><G>", 3, 0},
    {"RandomModuloLimit", {}, "<R %0 z><G>", 0, 38 % 5},
    {"RandomWithoutList", {}, "<R %1 z><G>", 1, 0},
    {"ChangesInTextOrder", {}, "<R %3 2><r %3 3><R %0 %3><G>", 0, 4},
    {"IgnoresTextBeforePercent", {}, "<R junk %3 6><G>", 3, 6},
    {"HeldFlagOverlapsNumberLowByte", {{2, 515}}, "<N %2><G>", 2, 513},
    {"ClearedFlagOverlapsNumberLowByte", {{2, -1}}, "<Q %2><G>", 2, -256},
};

INSTANTIATE_TEST_SUITE_P(VariableCommands, ImmediateChanges, ::testing::ValuesIn(kSetCases), CaseName());

TEST(VariableStore, ValueBytes) {
  ScriptReader s(kTables);
  // The store itself does not clamp to the value list: 300 keeps its low byte 44, not the highest
  // value 4. Clamping is done by the commands.
  SetVariableValue(s.r(), 0, 300);  // a text variable keeps the low 8 bits
  EXPECT_EQ(GetVariableValue(s.r(), 0), 44);
  SetHeldFlag(s.r(), 0, 1);
  // For a text variable the held flag lies apart from the value byte, so neither changes the
  // other.
  EXPECT_EQ(GetVariableValue(s.r(), 0), 44);
  EXPECT_EQ(GetHeldFlag(s.r(), 0), 1);
  SetVariableValue(s.r(), 2, 0x0203);
  SetHeldFlag(s.r(), 2, 1);
  // A number takes two bytes and the held flag shares the low one: setting it turns 0x0203 into
  // 0x0201. By the same rule clearing the flag of -1, which is 0xFFFF, leaves 0xFF00, or -256.
  EXPECT_EQ(GetVariableValue(s.r(), 2), 0x0201);
  SetVariableValue(s.r(), 2, 0x12345);  // a number keeps the low 16 bits
  EXPECT_EQ(GetVariableValue(s.r(), 2), 0x2345);
}

// A variable or restart point outside its table is read as 0 and changes
// nothing in the store.
TEST(VariableCommands, NumbersOutsideTheTablesChangeNothing) {
  ScriptReader s(kTables);
  // All seven variables get a value other than 0, so that a stray write of 0 would show as well.
  for (int v = 0; v < 7; ++v) SetVariableValue(s.r(), v, 1);
  std::vector<std::uint8_t> before = s.r().variables.valueBytes;
  // 7 is the first number past the variable table; the others lie far outside it or below 0. The R
  // with a label still makes its button, while the u for point 40 counts as unreached and its
  // block is skipped, so no U appears.
  s.Scan(R"(<R %500 3><r %-1 2><N %141><Q %32767><R %7 1 "x" 1><s *40><s *-1><l %500><u *40 "x">{<U>}<G>)");
  EXPECT_EQ(s.r().variables.valueBytes, before);
  for (std::uint8_t reached : s.r().variables.reached) EXPECT_EQ(reached, 0);
  EXPECT_EQ(s.Items(), R"(button0"x")");
  // The deferred change has to check the variable again when chosen: the button exists although
  // variable 7 does not.
  FollowHotword(s.r(), kFirstButton, "");
  EXPECT_EQ(s.r().variables.valueBytes, before);
  EXPECT_EQ(GetVariableValue(s.r(), 7), 0);
  EXPECT_EQ(GetHeldFlag(s.r(), 500), 0);
  RestoreRestartPoint(s.r(), 19);
  EXPECT_EQ(RestartParagraph(s.r(), 19), 0);
  EXPECT_FALSE(IsReached(s.r(), -1));
}

// Either held or value is checked, not both: a held of 0 or 1 selects the flag, and -1 selects the
// value.
struct DeferredCase {
  const char* name;
  Values before;
  const char* text;
  const char* items;
  Values between;  // changed after the build, before the choice
  int variable;
  int held;   // -1: the value is checked instead
  int value;  // when chosen
  std::int16_t paragraph;
};

class DeferredChanges : public ::testing::TestWithParam<DeferredCase> {};

TEST_P(DeferredChanges, ApplyWhenChosen) {
  const DeferredCase& c = GetParam();
  ScriptReader s(kTables);
  SetValues(s.r(), c.before);
  // The raw bytes are compared, so a change to any variable or held flag during the build shows
  // up, not just one to the variable under test.
  std::vector<std::uint8_t> before = s.r().variables.valueBytes;
  s.Scan(c.text);
  EXPECT_EQ(s.Items(), c.items);
  EXPECT_EQ(s.r().variables.valueBytes, before) << "building the page changed the store";
  // Changing the variable between build and choice tells a result worked out at build time from
  // one worked out on choosing.
  SetValues(s.r(), c.between);
  FollowHotword(s.r(), kFirstButton, "");
  if (c.held >= 0)
    EXPECT_EQ(GetHeldFlag(s.r(), c.variable), c.held);
  else
    EXPECT_EQ(GetVariableValue(s.r(), c.variable), c.value);
  EXPECT_EQ(s.r().nav.current, c.paragraph);
}

// The new value is computed and clamped while the page is built, and choosing only stores it. In
// AddFromValueAtBuild 2 + 1 gives 3; the variable then becomes 7, but choosing writes 3 and not 8.
// Likewise 1 - 2 is held as 0 even though the value has risen to 5. In PictureButton the text $2
// names the picture and 30 the target.
const DeferredCase kDeferredCases[] = {
    {"Set", {}, R"(<R %0 1 "Wear" 1146><G>)", R"(button0"Wear")", {}, 0, -1, 1, 1147},
    {"SetClampedAtBuild", {}, R"(<R %0 9 "Max" 3><G>)", R"(button0"Max")", {}, 0, -1, 4, 4},
    {"AddFromValueAtBuild", {{3, 2}}, R"(<r %3 1 "Add" 20><G>)", R"(button0"Add")", {{3, 7}}, 3, -1, 3, 21},
    {"AddNotBelowZero", {{3, 1}}, R"(<r %3 -2 "Hold up" 1231><G>)", R"(button0"Hold up")", {{3, 5}}, 3, -1, 0, 1232},
    {"CopyAtBuild", {{3, 2}}, R"(<R %0 %3 "Copy" 3><G>)", R"(button0"Copy")", {{3, 4}}, 0, -1, 2, 4},
    {"PictureButton", {}, "<R %0 1 $2 30><G>", "button0#", {}, 0, -1, 1, 31},
    {"PictureNumberWithoutDollar", {}, "<R %0 3 2 30><G>", "button0#", {}, 0, -1, 3, 31},
    {"Take", {}, R"(<N %1 "Take" 245><G>)", R"(button0"Take")", {}, 1, 1, 0, 246},
    {"DropFromNumberLowByte", {{2, 0x0101}}, R"(<Q %2 "Throw" 322><G>)", R"(button0"Throw")", {}, 2, -1, 0x0100, 323},
};

INSTANTIATE_TEST_SUITE_P(VariableCommands, DeferredChanges, ::testing::ValuesIn(kDeferredCases), CaseName());

struct ShowCase {
  const char* name;
  Values before;
  std::string text;
  std::string items;
  std::vector<std::string> messages;
};

class ShowValues : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowValues, AddTheirText) {
  const ShowCase& c = GetParam();
  ScriptReader s(kTables);
  SetValues(s.r(), c.before);
  s.Scan(c.text);
  EXPECT_EQ(s.Items(), c.items);
  EXPECT_EQ(s.TakeMessages(), c.messages);
}

// A number brings its own leading space, so the text before the command has none. Picture variable
// 4 lists 1 and 2, so its value 1 shows the second, picture 1704. A value beyond the list shows
// nothing and raises no message. In TitleOverflowIsCut 260 + 50 makes 310, which the message
// reports, and 39 of the 50 letters fit.
const ShowCase kShowCases[] = {
    {"TextInSentence", {{0, 2}}, "It is <l %0>. <G>", R"("It is c. ")", {}},
    {"NumberStartsWithSpace", {{2, -20}}, "Count<l %2><G>", R"("Count -20")", {}},
    {"NumberZero", {}, "<l %2><G>", R"(" 0")", {}},
    {"TextInTitle", {{0, 1}}, "<H>Lamp: <l %0><J><G>", R"(title"Lamp: b")", {}},
    {"NumberInTitle", {{2, 7}}, "<H>Count<l %2><J><G>", R"(title"Count 7")", {}},
    {"PictureKeepsTheLine", {{4, 1}}, "<l %4>x <G>", R"(pic1704+ "x ")", {}},
    {"PictureNotInTitle", {{4, 1}}, "<H>a<l %4><J><G>", R"(title"a")", {"Images not allowed in title"}},
    {"TextOutsideItsList", {{0, 7}}, "<l %0><G>", "", {}},
    {"TextWithoutList", {}, "<l %1><G>", "", {}},
    {"PictureOutsideItsList", {{4, 2}}, "<l %4><G>", "", {}},
    // The pending text would hold 310 characters: the value is cut at 299.
    {"TitleOverflowIsCut", {}, "<H>" + std::string(260, 'x') + "<l %6><J><G>",
     "title\"" + std::string(260, 'x') + std::string(39, 'w') + '"',
     {"310 is Too many letters in word"}},
};

INSTANTIATE_TEST_SUITE_P(VariableCommands, ShowValues, ::testing::ValuesIn(kShowCases), CaseName());

TEST(RestartPoints, RecordSnapshotAndRestore) {
  ScriptReader s(kTables);
  s.r().nav.current = 357;
  SetVariableValue(s.r(), 0, 2);
  SetVariableValue(s.r(), 2, -7);
  SetHeldFlag(s.r(), 1, 1);
  s.Scan("<s *0 ><G>");
  EXPECT_TRUE(IsReached(s.r(), 0));
  // The point stores the number as a target in text would give it, one below the current
  // paragraph, so returning adds the one again and reaches 357.
  EXPECT_EQ(RestartParagraph(s.r(), 0), 356);
  EXPECT_FALSE(IsReached(s.r(), 1));

  // Every part of the snapshot is changed, the held flag and the paragraph included, so that each
  // restored value below can only come from the snapshot.
  SetVariableValue(s.r(), 0, 4);
  SetVariableValue(s.r(), 2, 100);
  SetHeldFlag(s.r(), 1, 0);
  s.r().nav.current = 3;
  // For a reached point u makes a button, shows the point's title as text and runs the block.
  // Point 1 is unreached, so its button and its block are both left out.
  s.Scan(R"(<u *0 "The cellar">{<U>}<u *1 "Unreached">{<U>}<G>)");
  EXPECT_EQ(s.Items(), R"(button0"The cellar" "Cellar " U)");
  EXPECT_EQ(s.r().scanner.hotwordCount, 1);
  EXPECT_EQ(GetVariableValue(s.r(), 0), 4) << "building the restart page changed a variable";

  FollowHotword(s.r(), kFirstButton, "");
  EXPECT_EQ(GetVariableValue(s.r(), 0), 2);
  EXPECT_EQ(GetVariableValue(s.r(), 2), -7);
  EXPECT_EQ(GetHeldFlag(s.r(), 1), 1);
  EXPECT_EQ(s.r().nav.current, 357);
  EXPECT_TRUE(s.r().nav.mainStory);
  // Restoring does not use the point up; it can be chosen again.
  EXPECT_TRUE(IsReached(s.r(), 0));
}

TEST(RestartPoints, StartAgain) {
  ScriptReader s(kTables);
  s.r().nav.current = 100;
  SetVariableValue(s.r(), 3, 5);
  s.Scan("<s *3><G>");
  ResetVariables(s.r());
  // This clears the reached marks but not the stored snapshots, as the direct restore further down
  // shows.
  ClearRestartPoints(s.r());
  EXPECT_EQ(GetVariableValue(s.r(), 3), 0);
  EXPECT_FALSE(IsReached(s.r(), 3));

  // With the mark cleared the page offers no button for the point, whatever its snapshot still
  // holds.
  s.Scan(R"(<u *3 "Again">{<U>}<G>)");
  EXPECT_EQ(s.Items(), "");
  EXPECT_EQ(s.r().scanner.hotwordCount, 0);

  // Restoring does not look at the reached mark, so a caller who must respect it has to check
  // IsReached first.
  RestoreRestartPoint(s.r(), 3);  // the old snapshot is still there
  EXPECT_EQ(GetVariableValue(s.r(), 3), 5);
  EXPECT_EQ(RestartParagraph(s.r(), 3), 99);

  SetVariableValue(s.r(), 3, 8);  // reaching the point again takes a new one
  s.r().nav.current = 200;
  s.Scan("<s *3><G>");
  // The value is changed after the new snapshot, so the 8 below must come from it: the first
  // snapshot would give 5 and a restore that did nothing would leave 0.
  SetVariableValue(s.r(), 3, 0);
  RestoreRestartPoint(s.r(), 3);
  EXPECT_EQ(GetVariableValue(s.r(), 3), 8);
  EXPECT_EQ(RestartParagraph(s.r(), 3), 199);
}

}  // namespace
}  // namespace qv::test
