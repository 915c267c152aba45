// The terminal's bytes read as keys: the sequences terminals send for the
// keys without a character, and what is not yet whole.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tools/runner/terminal/keys.h"

namespace qv::test {
namespace {

using runner::Key;
using runner::KeyKind;

struct KeyCase {
  const char* name;
  std::string bytes;
  Key key;
  std::size_t used;
};

class KeyIs : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyIs, ReadFromItsBytes) {
  const KeyCase& c = GetParam();
  std::size_t used = 99;
  EXPECT_EQ(runner::ReadKey(c.bytes, false, &used), c.key);
  EXPECT_EQ(used, c.used);
}

const KeyCase kKeys[] = {
    {"Digit", "7", {KeyKind::Character, '7'}, 1},
    {"LetterBeforeMore", "qx", {KeyKind::Character, 'q'}, 1},
    {"CarriageReturn", "\r", {KeyKind::Enter}, 1},
    {"LineFeed", "\n", {KeyKind::Enter}, 1},
    {"Delete127", "\x7F", {KeyKind::Backspace}, 1},
    {"ControlH", "\b", {KeyKind::Backspace}, 1},
    {"Tab", "\t", {KeyKind::Tab}, 1},
    {"ControlC", "\x03", {KeyKind::Control, 'c'}, 1},
    {"Up", "\x1B[A", {KeyKind::Up}, 3},
    {"DownInApplicationMode", "\x1BOB", {KeyKind::Down}, 3},
    {"Right", "\x1B[C", {KeyKind::Right}, 3},
    {"Left", "\x1B[D", {KeyKind::Left}, 3},
    {"PageUp", "\x1B[5~", {KeyKind::PageUp}, 4},
    {"PageDown", "\x1B[6~", {KeyKind::PageDown}, 4},
    {"HomeAsVt220", "\x1B[1~", {KeyKind::Home}, 4},
    {"HomeAsRxvt", "\x1B[7~", {KeyKind::Home}, 4},
    {"HomeAsXterm", "\x1B[H", {KeyKind::Home}, 3},
    {"EndAsXterm", "\x1BOF", {KeyKind::End}, 3},
    {"EndAsVt220", "\x1B[4~", {KeyKind::End}, 4},
    {"DeleteKey", "\x1B[3~", {KeyKind::Delete}, 4},
    {"ControlUpIsUp", "\x1B[1;5A", {KeyKind::Up}, 6},
    {"ShiftPageDownIsPageDown", "\x1B[6;2~", {KeyKind::PageDown}, 6},
    {"FunctionKeyIsNoneOfOurs", "\x1B[15~", {KeyKind::Unknown}, 5},
    {"SequenceThenKey", "\x1B[6~1", {KeyKind::PageDown}, 4},
    // Alt and a key, or Escape typed just before it: Escape first.
    {"EscapeBeforeALetter", "\x1Bq", {KeyKind::Escape}, 1},
    // Not yet whole: nothing is taken until the rest comes.
    {"LoneEscape", "\x1B", {KeyKind::None}, 0},
    {"HalfASequence", "\x1B[", {KeyKind::None}, 0},
    {"SequenceWithoutItsEnd", "\x1B[6", {KeyKind::None}, 0},
    {"Nothing", "", {KeyKind::None}, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyIs, ::testing::ValuesIn(kKeys), CaseName());

// When no more comes, what was waiting is taken as it stands.
TEST(Keys, AnEscapeWithNothingAfterIsEscapeOnceComplete) {
  std::size_t used = 0;
  EXPECT_EQ(runner::ReadKey("\x1B", true, &used), (Key{KeyKind::Escape}));
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(runner::ReadKey("\x1B[6", true, &used), (Key{KeyKind::Unknown}));
  EXPECT_EQ(used, 3u);
}

}  // namespace
}  // namespace qv::test
