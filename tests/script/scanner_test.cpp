// The scanner: how plain words, commands, braces and titles reach the page,
// the argument readers, and the limits of its buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/scanner.h"
#include "script/variables.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

// Restart point 0 is declared but not recorded by these tests, so a u command naming it counts as
// unreached.
const char kTables[] = "@variable 0 Lamp text describe P1\n@restart 0 P3\n";

struct ScanCase {
  const char* name;
  const char* text;
  const char* items;
};

class ScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanCases, MakesTheseItems) {
  ScriptReader s(kTables);
  s.Scan(GetParam().text);
  EXPECT_EQ(s.Items(), GetParam().items);
  // Odd input such as unknown commands or stray braces is accepted silently; none of these cases
  // may raise a message box.
  EXPECT_TRUE(s.TakeMessages().empty());
}

// Spaces directly after a command or a closing brace are dropped, and the a command puts one in on
// purpose. A skipped block ends at the first closing brace, so in SkippedBlockEndsAtInnerBrace
// "shown" is already plain text and the outer brace only joins it to "after". V ends the line and
// v keeps it. One space before the number is allowed, but a second stops the number at 0, which
// shows picture 1100 instead of 1703.
const ScanCase kScanCases[] = {
    {"HighlightThenSpaceJoinsWords", "<B>word<D> next <G>", R"(B "word" D "next ")"},
    {"ExplicitSpaceAfterCommand", "<B>word<D><a> next <G>", R"(B "word" D " next ")"},
    {"WordKeepsItsSpaceBeforeBreak", "word <U>more <G>", R"("word " U "more ")"},
    {"WordAgainstBreakHasNoSpace", "word<U>more <G>", R"("word" U "more ")"},
    {"TitleOfTwoWordsWithExplicitSpace", "<H>Dark<a> Tower<J><G>", R"(title"Dark Tower")"},
    {"TitleKeepsInnerSpaces", "<H>The Dark Tower<J>text <G>", R"(title"The Dark Tower" "text ")"},
    {"ItemsOfCommandsInTitleComeFirst", "<H>Dark <B>Tower<J><G>", R"(B title"Dark Tower")"},
    {"EmptyTitle", "<H><J><G>", R"(title"")"},
    {"SkippedBlockEndsAtInnerBrace", "<E>{skip {inner} shown} after <G>", R"("shownafter ")"},
    {"StrayCloseAngleAndOpenBraceDropped", "a>b{c <G>", R"("abc ")"},
    {"CloseBraceJoinsLetters", "a}b <G>", R"("ab ")"},
    {"TextAfterLastCommandUnshown", "word <G>tail end", R"("word ")"},
    {"UnknownAndEmptyCommandsShowBlock", "<Z>{shown }<>{too }<F><I><K><G>", R"("shown too ")"},
    {"OpenAngleInCommandRestartsIt", "<U <P>x <G>", R"(P "x ")"},
    {"CloseBraceInCommandDropsIt", "<U } x <G>", R"("x ")"},
    {"SpaceAfterCommandDropped", "<P> x <G>", R"(P "x ")"},
    {"EmptyText", "", ""},
    {"BreaksAndTab", "<P><U><T><G>", "P U T"},
    {"Alignments", "<W 1>a <W 2>b <W0><G>", R"(center "a " right "b " left)"},
    {"PicturesEndOrKeepTheLine", "<V 1><v 2><V1><V  1><G>", "pic1703 pic1704+ pic1703 pic1100"},
    {"SpaceCommandOutsideTitle", "<a><a><G>", R"("  ")"},
    {"SpacesBeforeFirstWordDroppedLaterKept", "<P>   a  b   <G>", R"(P "a  b   ")"},
    {"SpacesAfterCloseBraceDropped", "a}  b <G>", R"("ab ")"},
};

INSTANTIATE_TEST_SUITE_P(Scanner, ScanCases, ::testing::ValuesIn(kScanCases), CaseName());

TEST(Scanner, CommandsInSkippedBlockDoNotRun) {
  ScriptReader s(kTables);
  // Each command here would leave a different trace if it ran: a button, a held flag and a next
  // target. The checks below look for each of them.
  s.Scan(R"(<E>{<M "Go" 5><N %0><n 7>}<G>)");
  EXPECT_EQ(s.Items(), "");
  EXPECT_EQ(s.r().scanner.hotwordCount, 0);
  EXPECT_EQ(GetHeldFlag(s.r(), 0), 0);
  EXPECT_EQ(s.r().targets.next.kind, TargetKind::None);
}

TEST(Scanner, EveryScanStartsAfresh) {
  ScriptReader s(kTables);
  // Values a scan does not start with are planted here, so the checks below fail if a scan leaves
  // them alone.
  s.r().scanner.hotwordCount = 5;
  s.r().scanner.lastCondition = 0;
  // No command follows this text, so part of it stays pending; the empty scan after it must clear
  // that too.
  s.Scan("left over");
  s.Scan("");
  EXPECT_EQ(s.r().scanner.hotwordCount, 0);
  EXPECT_EQ(s.r().scanner.lastCondition, 1);
  EXPECT_EQ(s.r().scanner.pendingLength, 0);
  EXPECT_EQ(s.r().scanner.pending[0], '\0');
}

TEST(Scanner, TitleModeCarriesOverToTheNextScan) {
  ScriptReader s(kTables);
  // H opens the title and no J closes it before the text ends, so the words of the next scan are
  // still collected as title text.
  s.Scan("<H><G>");
  s.Scan("a b <J><G>");
  EXPECT_EQ(s.Items(), R"(title"a b ")");
}

// 50 words of ten characters: plain text is handed on at the first space
// after more than 150 characters, so the page gets 160-character pieces and
// the 20 characters after the last hand-over stay unshown without a command.
TEST(Scanner, LongTextReachesThePageInPieces) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "abcdefghi ";
  ScriptReader s(kTables);
  s.Scan(text);
  // After 15 words the count is not yet above 150, so the hand-over comes at the sixteenth, with
  // 160 characters. Three such pieces make the 480 shown here.
  EXPECT_EQ(s.Items(), '"' + text.substr(0, 480) + '"');

  // The closing command flushes the last 20 characters, so the same text now arrives whole.
  ScriptReader whole(kTables);
  whole.Scan(text + "<G>");
  EXPECT_EQ(whole.Items(), '"' + text + '"');
  EXPECT_TRUE(whole.TakeMessages().empty());
}

struct OverflowCase {
  const char* name;
  std::string text;
  std::string items;
  std::vector<std::string> messages;
};

class BufferLimits : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(BufferLimits, NeverOverrunAndReportOnce) {
  ScriptReader s(kTables);
  s.Scan(GetParam().text);
  EXPECT_EQ(s.Items(), GetParam().items);
  EXPECT_EQ(s.TakeMessages(), GetParam().messages);
  // The length stays below the buffer size because the last place is needed for the terminating
  // zero.
  EXPECT_LT(s.r().scanner.pendingLength, kPendingTextSize);
}

// The number in each message is the length at which the limit was hit, not the full length of the
// input: a word of 310 letters still reports 300.
const std::string kWord = "300 is Too many letters in word";
const std::string kCommand = "400 is Too many letters in command";

// A word keeps 299 characters and a command 399. In LongWordIsCut the space after the x's is lost
// with the surplus, so "y" follows directly. "n 5" is 3 characters, so 396 spaces make 399 and 397
// make 400. The P or U after a long command shows that scanning goes on behind the cut.
const OverflowCase kOverflowCases[] = {
    {"TitleOf299Fits", "<H>" + std::string(299, 'x') + "<J><G>", "title\"" + std::string(299, 'x') + '"', {}},
    {"TitleOf300IsCut", "<H>" + std::string(305, 'x') + "<J><G>", "title\"" + std::string(299, 'x') + '"', {kWord}},
    {"LongWordIsCut", std::string(310, 'x') + " y <G>", '"' + std::string(299, 'x') + "y \"", {kWord}},
    {"EachOverflowingWordReports", std::string(300, 'x') + " " + std::string(300, 'y') + " <G>",
     '"' + std::string(299, 'x') + std::string(299, 'y') + '"', {kWord, kWord}},
    {"CommandOf399Runs", "<n 5" + std::string(396, ' ') + "><P><G>", "P", {}},
    {"CommandOf400IsCut", "<n 5" + std::string(397, ' ') + "><P><G>", "P", {kCommand}},
    {"VeryLongCommandReportsOnce", "<P" + std::string(900, ' ') + "><U><G>", "P U", {kCommand}},
};

INSTANTIATE_TEST_SUITE_P(Scanner, BufferLimits, ::testing::ValuesIn(kOverflowCases), CaseName());

TEST(Scanner, CutCommandStillRunsWithWhatFits) {
  ScriptReader s(kTables);
  s.Scan("<n 5" + std::string(500, ' ') + "><G>");
  // The spaces beyond the limit are lost, but "n 5" lies at the front of the buffer and still sets
  // the next target.
  EXPECT_EQ(s.r().targets.next.kind, TargetKind::Paragraph);
  EXPECT_EQ(s.r().targets.next.value, 5);
}

// The table holds 100 hotwords: the message follows the command that fills
// it and every later command that finishes normally, but not E, O, o or a u
// whose point has not been reached; a further hotword is dropped.
TEST(Scanner, FullHotwordTableReportsAfterCommands) {
  ScriptReader s(kTables);
  std::string text;
  for (int i = 0; i < 99; ++i) text += R"(<M "h" 1>)";
  s.Scan(text);
  EXPECT_TRUE(s.TakeMessages().empty());
  const std::string full = "Hotwords structure array overflow";
  // A scan starts the hotword count at 0 again, so the 99 are repeated and one more makes exactly
  // 100.
  s.Scan(text + R"(<M "h" 1>)");
  EXPECT_EQ(s.TakeMessages(), std::vector<std::string>{full});

  struct Step {
    const char* command;
    bool reports;
  };
  const Step later[] = {
      {"E", false}, {"O (%0 = 0) ", false}, {"o (%0 = 1) ", false}, {R"(u *0 "x")", false},
      {"P", true},  {"Z", true},            {"", true},             {R"(M "extra" 1)", true},
  };
  for (const Step& step : later) {
    // These commands are run directly because Scan would empty the hotword table first, and the
    // table has to stay full from step to step.
    s.SetCommand(step.command);
    ExecuteCommand(s.r());
    EXPECT_EQ(s.TakeMessages(), std::vector<std::string>(step.reports ? 1 : 0, full)) << step.command;
  }
  EXPECT_EQ(s.r().scanner.hotwordCount, kHotwordCapacity);
  // The button count is checked as well, since the extra M must not leave a button without a table
  // entry.
  EXPECT_EQ(s.r().page.buttonCount, kHotwordCapacity);
}

struct NumberCase {
  const char* arguments;  // after the command letter
  std::int32_t value;
  int position;  // argument position afterwards
};

TEST(ArgumentReaders, ReadNumber) {
  // Positions count from the command letter at 0, so reading starts at 1 and stops on the first
  // character that is neither digit nor sign. A minus anywhere before that makes the result
  // negative, once only: "1-2" is -12 and "--5" is -5. A leading space ends the number at once
  // with 0. Values wrap at 32 bits: 99999999999 less 23 times 4294967296 is 1215752191.
  const NumberCase cases[] = {
      {"12", 12, 3},   {"-7", -7, 3},  {"+3", 3, 3},     {"5x", 5, 2},  {"1-2", -12, 4},
      {" 5", 0, 1},    {"", 0, 1},     {"--5", -5, 4},   {"-", 0, 2},   {"007", 7, 4},
      {"99999999999", 1215752191, 12}, {"-99999999999", -1215752191, 13},
  };
  for (const NumberCase& c : cases) {
    std::string command = std::string("R") + c.arguments;
    ArgumentReader in(command.c_str(), static_cast<std::int32_t>(command.size()));
    EXPECT_EQ(in.readNumber().value, c.value) << c.arguments;
    EXPECT_EQ(in.position(), c.position) << c.arguments;
  }
  // Callers keep the low 16 bits of a wrapped number.
  ArgumentReader wraps("R99999999999", 12);
  // 1215752191 is 0x4876E7FF; its low half 0xE7FF is 59391, or -6145 when signed.
  EXPECT_EQ(static_cast<std::int16_t>(wraps.readNumber().value), -6145);
}

TEST(ArgumentReaders, SkipPast) {
  ArgumentReader in("R %23 0", 7);
  // The percent sign stands at 2, so the position becomes 3, on the first digit.
  in.skipPast('%');
  EXPECT_EQ(in.position(), 3);
  EXPECT_EQ(in.readNumber().value, 23);
  // The number stops on the space after 23 and does not consume it.
  EXPECT_EQ(in.position(), 5);

  ArgumentReader first("R%5", 3);  // the character at the starting position counts
  first.skipPast('%');
  EXPECT_EQ(first.position(), 2);

  ArgumentReader none("R 12", 4);  // no such character: the end, where nothing is read
  none.skipPast('*');
  EXPECT_EQ(none.position(), 4);
  EXPECT_EQ(none.readNumber().value, 0);
  // Skipping again from the end must stay there and not run past the length.
  none.skipPast('*');
  EXPECT_EQ(none.position(), 4);
}

}  // namespace
}  // namespace qv::test
