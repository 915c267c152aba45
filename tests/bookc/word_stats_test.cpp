// The words a reader reads: plain text and hotword labels count, commands,
// their numbers, typed answers and the braces of blocks do not.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tools/bookc/word_stats.h"

namespace qv::test {
namespace {

struct WordCase {
  const char* name;
  const char* text;
  std::int32_t words;
};

class ReadWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ReadWords, AreCountedAsAReaderMeetsThem) {
  EXPECT_EQ(bookc::CountReadWords(GetParam().text), GetParam().words) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    WordStats, ReadWords,
    ::testing::Values(
        WordCase{"Plain", "You stand at the top of the stair. ", 8},
        WordCase{"CommandsAreNotWords", "<R %0 0> <N %0> <G> ", 0},
        WordCase{"TitleBetweenCommands", "<H>The<a> Stair<J> <F> ", 2},
        WordCase{"HotwordLabels", "<m \"Go down\" 12> <d \"Open the chest\" (50) 18 19> ", 5},
        WordCase{"AnswersAreNotShown", "<S (bottle) 20 21> ", 0},
        WordCase{"BlocksBracesAreNotWords", "<O (%0 = 1) >{lit, and}<E>{unlit.} ", 3},
        WordCase{"PunctuationAloneIsNoWord", "Wait - what ? ", 2},
        WordCase{"ACommandInsideAWord", "fire<B>place<D> ", 2},
        WordCase{"AQuoteOutsideACommand", "He said \"go\" then. ", 4}),
    CaseName());

}  // namespace
}  // namespace qv::test
