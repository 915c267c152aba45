// The command table against the reader: every byte has a handler exactly
// when the table lists it, and the arguments of each shape are read where
// the reader takes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "script/command_arguments.h"
#include "script/command_table.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

// Walks all 256 byte values and compares both directions at once: a listed letter without a
// handler fails, and so does a handler for an unlisted one. The letter check inside also catches a
// lookup that returns some other command's entry.
TEST(CommandTable, TheReaderHandlesExactlyTheLettersTheTableLists) {
  ScriptReader s;
  const Scanner& scanner = s.r().scanner;
  constexpr int kSlots = static_cast<int>(sizeof scanner.handlers / sizeof scanner.handlers[0]);
  for (int byte = 0; byte < 256; ++byte) {
    char letter = static_cast<char>(byte);
    bool listed = FindCommand(letter) != nullptr;
    // The bound is tested first, so bytes past the end of the handler array count as unhandled
    // instead of being read from beyond it.
    bool handled = byte < kSlots && scanner.handlers[byte] != nullptr;
    EXPECT_EQ(handled, listed) << "byte " << byte;
    if (listed) {
      EXPECT_EQ(FindCommand(letter)->letter, letter) << "byte " << byte;
    }
  }
  // An ignored letter must stay out of the table; by the loop above it then has no handler either.
  for (const char* ignored = kIgnoredLetters; *ignored != '\0'; ++ignored)
    EXPECT_EQ(FindCommand(*ignored), nullptr) << *ignored;
}

// These words are part of the expected strings below, so changing one means changing every case
// that uses it. There is no default label, which lets a compiler warn when a new role is missing
// here.
const char* RoleName(ArgumentRole role) {
  switch (role) {
    case ArgumentRole::None: return "none";
    case ArgumentRole::Mark: return "mark";
    case ArgumentRole::Sound: return "sound";
    case ArgumentRole::Picture: return "picture";
    case ArgumentRole::Alignment: return "alignment";
    case ArgumentRole::Label: return "label";
    case ArgumentRole::Target: return "target";
    case ArgumentRole::Threshold: return "threshold";
    case ArgumentRole::Answer: return "answer";
    case ArgumentRole::Failure: return "failure";
    case ArgumentRole::Variable: return "variable";
    case ArgumentRole::CopiedVariable: return "copied";
    case ArgumentRole::Value: return "value";
    case ArgumentRole::Random: return "random";
    case ArgumentRole::RestartPoint: return "point";
    case ArgumentRole::Unused: return "unused";
  }
  return "?";
}

// One token per argument: role, its group when not 0, '@' and its offset,
// then the number (with '?' when no digit stood there), the text in
// quotes (with '+' when it was closed), or for a mark whether it was found.
std::string Describe(const std::string& command) {
  // The first character must be a letter the table lists, since the result of the lookup is
  // dereferenced unchecked. Offsets count from that letter as 0: "A 69" gives sound@2=69 end@4.
  ArgumentReader in(command.c_str(), static_cast<std::int32_t>(command.size()));
  CommandArguments a;
  ReadArguments(*FindCommand(command[0]), in, a);
  std::string out;
  for (std::int8_t i = 0; i < a.count; ++i) {
    const Argument& arg = a.items[i];
    out += out.empty() ? "" : " ";
    out += RoleName(arg.role);
    if (arg.group != 0) out += std::to_string(arg.group);
    out += "@" + std::to_string(arg.offset);
    if (arg.role == ArgumentRole::Mark) {
      // Prints the mark the shape asks for, not the character that stood there, so "N 5" shows '%'
      // as missing.
      out += std::string("'") + arg.mark + (arg.given ? "'" : "'missing");
    } else if (arg.role == ArgumentRole::Label || arg.role == ArgumentRole::Answer) {
      // Cut out of the command by offset and length, so an error in either shows up as wrong text.
      out += "\"" + command.substr(static_cast<std::size_t>(arg.offset), static_cast<std::size_t>(arg.length)) +
             (arg.closed ? "\"+" : "\"");
    } else if (arg.role != ArgumentRole::Random) {
      // The number is read again from the argument's own offset and end, which checks that both
      // enclose the right digits.
      out += "=" + std::to_string(in.writtenNumber(arg.offset, arg.end)) + (arg.given ? "" : "?");
    }
  }
  if (a.hotword) out += " hotword";
  // With no arguments nothing precedes the space, which is why such cases expect " end@1".
  return out + " end@" + std::to_string(a.end);
}

struct ShapeCase {
  const char* name;
  const char* command;
  // The whole description in the notation of Describe, compared as one string.
  const char* arguments;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, ReadEachArgumentWhereTheReaderTakesIt) {
  EXPECT_EQ(Describe(GetParam().command), GetParam().arguments);
}

// An argument that is not there still gets an entry, with value 0 and a question mark, and leaves
// the position where it was. In "W  1" one space is skipped and the second stands where the number
// should, so reading ends at 2 before the 1. In "r %1 %2" the second % stops the value, and the
// two numbers after it fail at the same offset 5. A missing mark does use up its character: in "N
// 5" the 5 is passed over and the variable is looked for at 3.
const ShapeCase kShapeCases[] = {
    {"NoArguments", "B", " end@1"},
    {"NumberAfterOneSpace", "A 69", "sound@2=69 end@4"},
    {"NumberAgainstTheLetter", "V2", "picture@1=2 end@2"},
    {"TwoSpacesReadZero", "W  1", "alignment@2=0? end@2"},
    {"NextTargetSigned", "n -12x", "target@2=-12 end@5"},
    {"ButtonWithLabel", R"(M "Create" 1188)", R"(label@3"Create"+ target@11=1188 end@15)"},
    {"ButtonWithDollarPicture", "g $4 9", "picture@3=4 target@5=9 end@6"},
    {"ButtonWithoutTarget", R"(m "Go)", R"(label@3"Go" target@5=0? end@5)"},
    {"HeldFlagNow", "N %22", "mark@1'%' variable@3=22 end@5"},
    {"HeldFlagWhenChosen", R"(Q %34 "Throw" 322)",
     R"(mark@1'%' variable@3=34 label@7"Throw"+ target@14=322 hotword end@17)"},
    {"HeldFlagWithoutMark", "N 5", "mark@1'%'missing variable@3=0? end@3"},
    {"SetFromVariable", "R %2 %53", "mark@1'%' variable@3=2 copied@6=53 end@8"},
    {"SetRandomWhenChosen", "R %2 z 7 9", "mark@1'%' variable@3=2 random@5 picture@7=7 target@9=9 hotword end@10"},
    {"AddReadsNoVariableValue", "r %1 %2", "mark@1'%' variable@3=1 value@5=0? picture@5=0? target@5=0? hotword end@5"},
    {"ShowValue", "l %42", "mark@1'%' variable@3=42 end@5"},
    {"RecordPoint", "s *0 ", "mark@1'*' point@3=0 end@4"},
    {"OfferPointReadsANumberAfterItsLabel", R"(u *18 "The adventure begins" 5)",
     R"(mark@1'*' point@3=18 mark@5'"' label@7"The adventure begins"+ unused@29=5 end@30)"},
    {"OneDiceBand", R"(L "Climb" (16) 230 231)",
     R"(mark@1'"' label@3"Climb"+ mark@9'(' threshold@11=16 target@15=230 failure@19=231 end@22)"},
    {"ThreeDiceBands", R"(d "Drink" (25) 1 (25) 2 (25) 3 4)",
     R"(mark@1'"' label@3"Drink"+ mark@9'(' threshold@11=25 target@15=1 threshold1@18=25 target1@22=2 )"
     R"(threshold2@25=25 target2@29=3 failure@31=4 end@32)"},
    {"AFourthDiceBandIsTheFailureTarget", R"(d "x" (1) 1 (1) 2 (1) 3 (1) 4)",
     R"(mark@1'"' label@3"x"+ mark@5'(' threshold@7=1 target@10=1 threshold1@13=1 target1@16=2 )"
     R"(threshold2@19=1 target2@22=3 failure@24=0? end@24)"},
    {"TwoAnswers", "S (bow) 348 (arrow) 349 350",
     R"(mark@1'(' answer@3"bow"+ target@8=348 answer1@13"arrow"+ target1@20=349 failure@24=350 end@27)"},
    {"AnswerNotClosed", "S (bow 7", R"(mark@1'(' answer@3"bow 7" target@8=0? failure@8=0? end@8)"},
    {"ConditionLeftToTheEvaluator", "O (%46 x 0)", " end@1"},
};

INSTANTIATE_TEST_SUITE_P(Script, Shapes, ::testing::ValuesIn(kShapeCases), CaseName());

TEST(CommandTable, ConditionVariablesAndHeldTests) {
  // Every position is tried in turn, and a hit is reported at its first digit: the 6 at 7 and the
  // 12 at 14. The X still counts as a held test across two spaces, and %x, having no digit, is no
  // variable.
  const std::string text = "O (X  %6) & (%12 = 1) | (%x)";
  ArgumentReader in(text.c_str(), static_cast<std::int32_t>(text.size()));
  std::string found;
  ConditionVariable v;
  for (std::int32_t i = 0; i < in.size(); ++i)
    if (ConditionVariableAt(in, i, &v))
      found += std::to_string(v.written) + "@" + std::to_string(v.offset) + (v.heldTest ? "X " : " ");
  EXPECT_EQ(found, "6@7X 12@14 ");
}

}  // namespace
}  // namespace qv::test
