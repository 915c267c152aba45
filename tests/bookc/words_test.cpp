// Splitting paragraph text into words.
#include "tools/bookc/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace qv::bookc {
namespace {

struct WordsCase {
  const char* name;
  const char* text;
  std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WordsCase. A failing case is then reported by its name.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class SplitWordsOf : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SplitWordsOf, GivesItsWords) {
  std::string_view text = GetParam().text;
  std::vector<std::string> words;
  // Each span is an offset and a length into the text, so the words are cut out of the same view
  // that was split.
  for (const WordSpan& w : SplitWords(text))
    words.emplace_back(text.substr(static_cast<std::size_t>(w.begin), static_cast<std::size_t>(w.length)));
  EXPECT_EQ(words, GetParam().words);
}

// Quotes hold spaces together only between < and >. In <L "Climb it"(16) 230 231> the space after
// Climb does not split, and the closing quote does not end the word, so (16) joins it. After <G>
// the command is over, and "a b" splits in two. Parentheses hold nothing together.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitWordsOf,
    ::testing::Values(
        WordsCase{"Empty", "", {}},
        WordsCase{"OnlySpaces", "    ", {}},
        WordsCase{"RunsOfSpacesFold", "  a   b c  ", {"a", "b", "c"}},
        WordsCase{"QuotedArgumentIsOneWord", "<m \"Go north\" 800>", {"<m", "\"Go north\"", "800>"}},
        WordsCase{"QuotedArgumentKeepsItsRunsOfSpaces", "<M \"a   b\" 1>", {"<M", "\"a   b\"", "1>"}},
        WordsCase{"TextAfterTheClosingQuoteJoins", "<L \"Climb it\"(16) 230 231>",
                  {"<L", "\"Climb it\"(16)", "230", "231>"}},
        WordsCase{"QuoteInTheMiddleOfAWord", "<m\"Go on\" 3>", {"<m\"Go on\"", "3>"}},
        WordsCase{"TwoQuotedArguments", "<u *0 \"A b\"> <M \"c d\" 2>", {"<u", "*0", "\"A b\">", "<M", "\"c d\"", "2>"}},
        WordsCase{"QuoteOutsideACommandIsOrdinary", "He said \"go on\" <G>", {"He", "said", "\"go", "on\"", "<G>"}},
        WordsCase{"QuoteAfterACommandEnds", "<G> \"a b\"", {"<G>", "\"a", "b\""}},
        WordsCase{"CommandSpanningWords", "<O (%1 = 2) >{x y}", {"<O", "(%1", "=", "2)", ">{x", "y}"}}),
    test::CaseName());

}  // namespace
}  // namespace qv::bookc
