// Conditions: the expression language and the if / else-if / else chain.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script/conditions.h"
#include "script/scanner.h"
#include "script/variables.h"
#include "tests/script/script_fixture.h"

namespace qv::test {
namespace {

// One expression with the variables it starts from and all it must produce, the messages included.
struct ConditionCase {
  const char* name;
  const char* expression;  // the command text after the letter O
  Values values;
  // Variables whose held flag is set before the evaluation; this is separate from their values.
  std::vector<int> held;
  int result;
  std::vector<std::string> messages;
};

// Compared word for word and in order, so these must match the evaluator's texts exactly.
const std::string kOperandsFull = "Operands stack overflow";
const std::string kOperatorsFull = "Operators stack overflow";
const std::string kNoOperand = "Can't remove an operand from an empty stack!";

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

// The letter O is put in front because the evaluator gets a reader over a whole command, not a
// bare expression. Messages are compared even when none are expected, so a stray one fails the
// case.
TEST_P(Conditions, Evaluate) {
  const ConditionCase& c = GetParam();
  ScriptReader s(kPlainVariables);
  SetValues(s.r(), c.values);
  for (int v : c.held) SetHeldFlag(s.r(), v, 1);
  ArgumentReader in = s.SetCommand(std::string("O") + c.expression);
  EXPECT_EQ(EvaluateCondition(s.r(), in), c.result);
  EXPECT_EQ(s.TakeMessages(), c.messages);
}

// In the operators x is greater than, y is less than, and X tests the held flag. With only %1 at
// 1, "(%1 = 1) | (%2 = 1) & (%3 = 1)" gives 0, since the or yields 1 and the and then meets a
// false third term; with the usual precedence it would be 1. The literal 65537 is 65536 + 1 and so
// equals 1 in 16 bits. Values not listed are expected to start at 0.
const ConditionCase kConditionCases[] = {
    {"GreaterFalse", " (%6 x 0) ", {{6, 0}}, {}, 0, {}},
    {"GreaterTrue", " (%6 x 0) ", {{6, 1}}, {}, 1, {}},
    {"LessTrue", " (%2 y 2) ", {{2, 1}}, {}, 1, {}},
    {"LessFalse", " (%2 y 2) ", {{2, 2}}, {}, 0, {}},
    {"EqualWithoutLeadingSpace", "(%2 = 2)", {{2, 2}}, {}, 1, {}},
    {"HeldFlagSet", " (X %6) ", {}, {6}, 1, {}},
    {"HeldFlagClear", " (X %6) ", {}, {}, 0, {}},
    {"NotHeldFlagSet", " !(X %6) ", {}, {6}, 0, {}},
    {"NotHeldFlagClear", " !(X %6) ", {}, {}, 1, {}},
    {"AgainstVariableAndMore", " (%2 y %3) & (%4 = 0) ", {{2, 1}, {3, 2}}, {}, 1, {}},
    {"AgainstVariableFalse", " (%2 y %3) & (%4 = 0) ", {{2, 1}, {3, 1}}, {}, 0, {}},
    {"OrFirst", " (%7 = 4) | (%7 = 1) ", {{7, 4}}, {}, 1, {}},
    {"OrSecond", " (%7 = 4) | (%7 = 1) ", {{7, 1}}, {}, 1, {}},
    {"OrNeither", " (%7 = 4) | (%7 = 1) ", {{7, 2}}, {}, 0, {}},
    // Left to right, no precedence: ((A) | (B)) & (C).
    {"OrThenAndIsLeftToRight", " (%1 = 1) | (%2 = 1) & (%3 = 1) ", {{1, 1}}, {}, 0, {}},
    {"OrThenAndAllTrueButB", " (%1 = 1) | (%2 = 1) & (%3 = 1) ", {{1, 1}, {3, 1}}, {}, 1, {}},
    {"AndThenOr", " (%1 = 1) & (%2 = 1) | (%3 = 1) ", {{3, 1}}, {}, 1, {}},
    {"MinusSignIgnored", " (%5 = -1) ", {{5, 1}}, {}, 1, {}},
    {"WorkedExample", " (%6 x 0) & (%2 = 1) ", {{6, 0}, {2, 1}}, {}, 0, {}},
    {"GroupedOrSkipsIntoAnd", " ((%2 y %3) | (%2 = %3) ) & (%4 = 1) ", {{2, 0}, {3, 1}, {4, 1}}, {}, 1, {}},
    {"GroupedOrSecondHolds", " ((%2 y %3) | (%2 = %3) ) & (%4 = 1) ", {{2, 1}, {3, 1}, {4, 1}}, {}, 1, {}},
    {"GroupedOrNeither", " ((%2 y %3) | (%2 = %3) ) & (%4 = 1) ", {{2, 2}, {3, 1}, {4, 1}}, {}, 0, {}},
    {"GroupedAndFails", " ((%2 y %3) | (%2 = %3) ) & (%4 = 1) ", {{2, 0}, {3, 1}}, {}, 0, {}},
    {"LiteralWrapsIn16Bits", " (%1 = 65537) ", {{1, 1}}, {}, 1, {}},
    {"ValueOfLowByte", " (%1 x 0) & (%2 x 0) & (%3 x 0) ", {{1, 1}, {2, 1}, {3, 1}}, {}, 1, {}},
    {"Empty", "", {}, {}, 0, {}},
    {"OnlySpace", " ", {}, {}, 0, {}},
    // A variable outside the table reads as 0 and holds nothing.
    {"OutsideTableReadsZero", " (%500 = 0) ", {}, {}, 1, {}},
    {"OutsideTableAgainst", " (%2 = %500) ", {{2, 3}}, {}, 0, {}},
    {"OutsideTableNotHeld", " (X %500) ", {}, {}, 0, {}},
    // Bare operands: the value is the low byte of the top one, the number
    // written; a dropped push leaves its digits to the tenth.
    {"NineOperandsFit", " %1 %2 %3 %4 %5 %6 %7 %8 %9", {}, {}, 9, {}},
    {"TenthOperandOverflows", " %1 %2 %3 %4 %5 %6 %7 %8 %9 %0", {}, {}, 0, {kOperandsFull}},
    {"EleventhOperandDropped", " %1 %2 %3 %4 %5 %6 %7 %8 %9 %0 %2", {}, {}, 2, {kOperandsFull, kOperandsFull}},
    {"TenthOperatorOverflows", " !!!!!!!!!!", {}, {}, 0, {kOperatorsFull}},
    // Operand stack empty: nothing below its bottom is read or written.
    {"DigitWithoutOperand", " 5", {}, {}, 0, {}},
    {"NotWithoutOperand", " !", {}, {}, 0, {}},
    {"NotAppliedToNothing", " !()", {}, {}, 0, {kNoOperand}},
    {"ComparisonWithoutVariable", " =3", {}, {}, 3, {}},
    // The left operand's pop finds the stack empty and takes the bottom
    // entry's value, the 3 just popped: variable 3 is compared with 3.
    {"ComparisonClosedWithoutVariable", " =3)", {{3, 3}}, {}, 1, {kNoOperand}},
    {"HeldTestWithoutVariable", " (X)", {}, {0}, 1, {kNoOperand}},
    {"AndWithoutOperand", " & (%1 = 0)", {}, {}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Script, Conditions, ::testing::ValuesIn(kConditionCases), CaseName());

// Expressions outside the language have no set value, but every one ends
// and stays inside both stacks.
TEST(Conditions, MalformedExpressionsEnd) {
  // Aimed at the stacks: long runs of one symbol to overfill them, closing brackets with nothing
  // open to empty them, and nesting that never ends.
  const char* expressions[] = {
      " (%1 = (%2))", " ))))((((", " &&&&&&&&&&&&", " |||||||||||", " (((((((((((((X", " ==========x=y",
      " %%%%%%%%%%%%%", " ) & ( | ) ! (", " (%1 = 1) & ((((", " XXXXXXXXXXXXXXXX)))))))))))",
  };
  // One reader serves all the expressions, so each also starts from whatever the one before left
  // behind. Results and messages are not checked.
  ScriptReader s(kPlainVariables);
  for (const char* expression : expressions) {
    ArgumentReader in = s.SetCommand(std::string("O") + expression);
    EvaluateCondition(s.r(), in);
    EXPECT_LE(in.position(), kCommandTextSize) << expression;
  }
}

struct ChainCase {
  const char* name;
  const char* text;
  Values values;
  // Shown blocks that follow each other join into one text, as in "b c ".
  const char* items;
};

class Chains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chains, ShowTheRightBlocks) {
  const ChainCase& c = GetParam();
  ScriptReader s(kPlainVariables);
  SetValues(s.r(), c.values);
  s.Scan(c.text);
  EXPECT_EQ(s.Items(), c.items);
}

// Exactly one block shows for any values: a when %1 is 1, otherwise b when %2 is 1, otherwise c.
const char kChain[] = "<O (%1 = 1) >{a }<o (%2 = 1) >{b }<E>{c }<G>";

// An else needs an if before it in the same paragraph: "<o (%1 = 0) >" shows nothing on its own
// even though its condition holds, and the else after it stays hidden too. Showing an else does
// not close the chain, so a second one shows as well. Another O begins a new chain whatever the
// last one did, which gives "a c " when %1 is 1 and %2 is 0.
const ChainCase kChainCases[] = {
    {"IfHolds", kChain, {{1, 1}}, R"("a ")"},
    {"ElseIfHolds", kChain, {{2, 1}}, R"("b ")"},
    {"NoneHoldsElse", kChain, {}, R"("c ")"},
    {"FirstThatHoldsWins", kChain, {{1, 1}, {2, 1}}, R"("a ")"},
    {"ElseIfWithoutIf", "<o (%1 = 0) >{a }<E>{b }<G>", {}, ""},
    {"ElseWithoutIf", "<E>{a }<G>", {}, ""},
    {"SecondElseLikeTheFirst", "<O (%1 = 1) >{a }<E>{b }<E>{c }<G>", {}, R"("b c ")"},
    {"ElseIfChainOfThree", "<O (%1 = 1) >{a }<o (%1 = 2) >{b }<o (%1 = 3) >{c }<E>{d }<G>", {{1, 3}}, R"("c ")"},
    {"NewChainAfterOne", "<O (%1 = 1) >{a }<E>{b }<O (%2 = 0) >{c }<E>{d }<G>", {{1, 1}}, R"("a c ")"},
    {"SetEarlierInParagraphIsSeen", "<N %4><O (X %4) >{held }<G>", {}, R"("held ")"},
};

INSTANTIATE_TEST_SUITE_P(Script, Chains, ::testing::ValuesIn(kChainCases), CaseName());

// The first paragraph ends with a failed if, the state in which an else would show; the lone else
// of the second paragraph must not inherit it.
TEST(Chains, FlagStartsAfreshEachParagraph) {
  ScriptReader s(kPlainVariables);
  s.Scan("<O (%1 = 1) >{a }<G>");
  s.Scan("<E>{shown }<G>");
  EXPECT_EQ(s.Items(), "");
}

}  // namespace
}  // namespace qv::test
