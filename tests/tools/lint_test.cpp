// The lint on fixture books with known defects (tests/fixtures/lint): each
// must give exactly its findings, in source order, and a good book none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_book.h"
#include "tests/support/generated_book.h"
#include "tests/support/run_command.h"
#include "tools/lint/lint.h"

namespace qv::test {
namespace {

// The findings without the file name: "line:column: severity: message".
std::vector<std::string> Findings(const std::string& name) {
  std::string path = FixturePath("lint/" + name);
  auto found = lint::LintFile(path);
  EXPECT_TRUE(found.has_value()) << name;
  std::vector<std::string> lines;
  if (!found) return lines;
  for (const bookc::Diagnostic& d : *found) {
    std::string text = d.text();
    EXPECT_EQ(text.rfind(path + ":", 0), 0u) << text;
    lines.push_back(text.substr(path.size() + 1));
  }
  return lines;
}

// The finding on a change that a page makes again when it is built again.
std::string Rebuilt(const std::string& at, const std::string& command, const std::string& what) {
  return at + ": warning: " + command + " " + what +
         " again each time this page is built (the reader builds it again on its way back from the character page "
         "or the menu, and when it starts again here): make the change on the choice that leads here, or guard it "
         "to run once a visit, <O (%f = 0) >{" + command + " <R %f 1>} with a variable %f of its own";
}

struct LintCase {
  const char* book;
  std::vector<std::string> findings;
};

void PrintTo(const LintCase& c, std::ostream* os) { *os << c.book; }

class LintFixture : public testing::TestWithParam<LintCase> {};

TEST_P(LintFixture, GivesExactlyItsFindings) {
  const LintCase& c = GetParam();
  std::vector<std::string> found = Findings(c.book);
  EXPECT_EQ(found, c.findings);
}

const LintCase kCases[] = {
    {"clean.book", {}},
    {"unreachable.book",
     {
         "17:26: warning: dice band 1 of <L> (target 10) can never be rolled: its threshold is 0 and every roll is at "
         "least 1",
         "24:1: warning: paragraph 8 has no way on (no hotword, Next or Prev) and is not marked as an ending: write "
         "@paragraph 8 ending if the story may stop here",
         "26:1: warning: paragraph 9 is never reached from paragraph 2 or the menu: no choice, target or table field "
         "leads to it",
         "28:1: warning: paragraph 10 is never reached from paragraph 2 or the menu: only paragraphs that are never "
         "reached lead to it",
         "30:1: warning: paragraph 11 is never reached from paragraph 2 or the menu: only a dice band or answer that "
         "is never taken leads to it",
     }},
    {"targets.book",
     {
         // The compiler's own check, which the lint passes on.
         "18:19: error: target 40 leads to paragraph 41, outside the book's 1 to 20 (a paragraph in a command is "
         "written one less than its number)",
         "18:39: error: target 12 leads to paragraph 13, which has no text: the reader shows \"Paragraph 13 does not "
         "exist\" (a paragraph in a command is written one less than its number: 11 leads to paragraph 12, and so "
         "does P12)",
         "18:56: error: target 15 leads to paragraph 16, which has no text: the reader shows \"Paragraph 16 does not "
         "exist\"",
         "18:68: error: missing target: the reader reads 0, which leads to paragraph 1",
         // Named as the author wrote them.
         "19:20: error: target P14 leads to paragraph 14, which has no text: the reader shows \"Paragraph 14 does not "
         "exist\"",
         "19:40: warning: dice band 1 of <L> (target twelve) can never be rolled: its threshold is 0 and every roll is "
         "at least 1",
         "24:14: warning: paragraph 5 takes the name endign, which does not mark it as an ending: did you mean the "
         "word ending?",
     }},
    {"restarts.book",
     {
         "19:1: warning: restart point *4 is never recorded (<s>) or offered (<u>)",
         "20:1: warning: restart point *5 is never recorded (<s>) or offered (<u>)",
         "20:12: error: restart point *5 names paragraph P19, which has no text",
         "25:25: warning: restart point *2 is offered here, but no <s *2> records it: its button never appears",
         "33:5: warning: restart point *1 is recorded here, but the restart page (paragraph 3) does not offer it with "
         "<u *1 \"...\">",
         "39:5: warning: restart point *3 is recorded in paragraph 12, but its @restart line (line 18) names P11",
     }},
    {"commands.book",
     {
         "19:13: error: expected a quoted label or a picture number",
         "19:32: error: missing target: the reader reads 0, which leads to paragraph 1",
         "19:35: warning: unknown command letter 'Z': the reader ignores this command",
         "19:39: warning: unknown command letter 'q': the reader ignores this command (letters are case-sensitive: "
         "did you mean 'Q'?)",
         "19:46: warning: a space after '<': the command letter must come first, so the reader ignores it",
         "19:57: warning: empty command <>: it does nothing",
         "19:62: error: two spaces after the letter: only one is skipped, so the argument reads as 0",
         "20:4: error: parenthesis not closed",
         "20:30: error: ')' without a '(' before it",
         "20:41: error: the answer is not closed with ')'",
         "20:64: error: the threshold is not closed with ')'",
         "21:10: error: missing threshold: the dice band is written (THRESHOLD) TARGET",
         "21:26: warning: '8' after the last argument of <M> is ignored",
         "21:34: warning: missing value: <R> stores 0",
         "21:38: error: missing target: the reader reads 0, which leads to paragraph 1",
         "21:42: error: missing '%': the variable is written %NUMBER",
         // A letter one key from another whose arguments these are; parentheses in an answer.
         "22:2: warning: unknown command letter 'k': the reader ignores this command (did you mean 'm'?)",
         "22:18: error: '(' inside the answer: the answer runs to the first ')', so the reader's answer is "
         "\"a (b\" and what follows is misread; an answer holds no parentheses",
         "22:36: error: ')' after the answer \"yes\": the answer ended at the ')' before it, so the reader "
         "reads no target here; an answer holds no parentheses",
         "22:44: warning: unknown command letter 'Y': the reader ignores this command (did you mean 'G', 'H', "
         "'T' or 'U'?)",
     }},
    {"dice.book",
     {
         "17:16: warning: dice band 1 of <L> (target 7) can never be rolled: its threshold is 0 and every roll is at "
         "least 1",
         "17:40: warning: the failure target of <L> (target 7) can never be rolled: the thresholds before it take "
         "every roll from 1 to 20",
         "17:66: warning: <L> rolls only its first threshold: the reader never leads to this group's target",
         "18:24: warning: dice band 2 of <d> (target 7) can never be rolled: its threshold adds up to 140, which the "
         "reader keeps in 8 bits as -116",
         "18:55: warning: the failure target of <d> (target 7) can never be rolled: the thresholds before it take "
         "every roll from 1 to 100",
         "18:79: warning: dice band 2 of <d> (target 7) can never be rolled: its threshold 50 is no higher than the "
         "one before it",
         "19:17: warning: dice band 1 of <d> (target 7) can never be rolled: its threshold adds up to 200, which the "
         "reader keeps in 8 bits as -56",
         "20:18: warning: answer 2 (\"YES\") can never be taken: answer 1 matches the same typing (case and spaces "
         "do not count)",
         "20:25: warning: answer 3 (\"  \") can never be typed: a blank answer always leads to the failure target",
     }},
    {"tables.book",
     {
         "16:1: warning: picture 2 (bitmap 1704, ../images/300x20.bmp) is never shown",
         "17:1: warning: sound 0 (DOOR) is never played",
         "23:1: warning: variable %5 (Spare) is never set, tested or shown",
         "26:5: warning: variable %0 (Lamp) is set here, but nothing tests or shows its value",
         "26:14: warning: variable %1 (Rope) is marked held or not held here, but nothing tests it (X), and "
         "paragraph 6 has text of its own, so the character page does not list it",
         "26:22: warning: variable %2 (Gold) is tested here, but nothing ever sets it: its value is always 0",
         "26:44: warning: variable %3 (Key) is tested as held (X) here, but no <N> ever sets its held flag",
         "26:58: warning: variable %4 (Map) is marked held or not held here, but nothing tests it (X), and "
         "paragraph 6 has text of its own, so the character page does not list it",
     }},
    {"conditions.book",
     {
         "22:7: warning: <R %0 5> stores 1, not 5: %0 (Lamp) holds 0 to 1 (0 unlit, 1 lit)",
         "22:16: warning: <R %1 -3> stores 0, not -3: %1 (Gold) holds 0 to 99 (limit 100)",
         "22:28: error: <E> with no <O> before it in this paragraph: a paragraph starts as if a condition had "
         "held, so the reader always skips this block; begin the chain with <O>",
         "22:48: warning: (%0 = 2) never holds: %0 (Lamp) holds 0 to 1 (0 unlit, 1 lit)",
         "22:65: warning: (%1 y 0) never holds: %1 (Gold) holds 0 to 99 (limit 100)",
         "23:16: warning: (%0 y 2) always holds: %0 (Lamp) holds 0 to 1 (0 unlit, 1 lit)",
         "23:33: warning: (%2 = 1) never holds: %2 (Rope) has no value list, so its value is always 0; to "
         "test whether it is held, write (X %2)",
         "23:35: warning: variable %2 (Rope) is tested here, but no <R> or <r> ever sets it: its value is "
         "always 0",
         "23:56: warning: '-' is read as nothing in a condition: (%1 = -1) compares with 1, not -1",
         "23:74: error: 'lit' in a condition is not read as a word: the reader reads only numbers, %v and the "
         "operators = x y X ! & |; for the value lit write its number: (%0 = 1)",
         "24:2: warning: <O (%1 x 5) & (%1 y 3)> can never hold, whatever the variables hold: its block is "
         "never shown",
     }},
    {"reading.book",
     {
         "20:35: warning: the space after <D> is swallowed: the reader drops the spaces after a command, so "
         "'Zevi,' runs into 'the' ('Zevi,the'); write <a> after the command, or the space before it",
         "21:12: warning: no space before <l %0>: a text variable's value is shown with none, so 'is' runs "
         "into it ('isunlit'); write a space before the command",
         "21:34: warning: the space after <l %1> is swallowed: the reader drops the spaces after a command, "
         "so the value runs into 'coins.'; write <a> after the command",
         "22:32: warning: the space after '}' is swallowed: the reader drops the spaces after a block, so "
         "'open.' runs into 'It' ('open.It'); write the space before the '}'",
         "23:1: error: <O (%0 = 0) > is not followed by a block in braces: when it is false the reader skips "
         "everything up to the next '}'; write {...} after it",
         "24:20: error: '{' inside a block: blocks do not nest, so the first '}' ends the block begun at "
         "column 14, and a skipped block shows what follows it; close each block before the next begins",
         "24:25: warning: the space after '}' is swallowed: the reader drops the spaces after a block, so "
         "'very' runs into 'rich.' ('veryrich.'); write the space before the '}'",
         "24:41: warning: '}' without a '{' before it: the reader ends the word here and drops the spaces "
         "after it; remove it",
         "25:1: error: '<' inside a command: the reader drops the command begun here and starts another (is "
         "its '>' missing?)",
         "25:21: error: '}' inside a command: the reader drops the command begun at column 15 unrun (is its "
         "'>' missing?)",
         "33:14: error: block not closed with '}': when the command before it is false, the reader skips the "
         "rest of the paragraph; close it with '}'",
     }},
    {"rebuilds.book",
     {
         Rebuilt("24:2", "<R %0 z>", "rolls %0 (Luck)"),
         Rebuilt("24:11", "<r %1 2>", "changes %1 (Gold)"),
         Rebuilt("25:16", "<r %1 -1>", "changes %1 (Gold)"),
         Rebuilt("34:27", "<r %1 1>", "changes %1 (Gold)"),  // the Mark reset before the guard undoes it
     }},
    {"hotwords.book",
     {
         "21:16: warning: hotword 100 of the 101 this paragraph can offer: the reader's table holds 100, so a page "
         "that shows this many says \"Hotwords structure array overflow\" and drops the ones after it",
     }},
};

std::string CaseName(const testing::TestParamInfo<LintCase>& info) {
  std::string name = info.param.book;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Books, LintFixture, testing::ValuesIn(kCases), CaseName);

// The ways into a paragraph that are not a plain button: each fixture
// paragraph is reached only the way its name says.
TEST(LintReach, CountsEveryWayIn) {
  auto findings = lint::LintSource(
      "@title T\n@copyright C\n@language L\n@author A\n@presenter-picture 0\n@title-picture 0\n@blurb B\n@web W\n"
      "@contact C\n@support S\n@paragraphs 20\n@picture 0 1100 1 1 x.bmp\n"
      "@variable 0 Torch text describe P11\n@restart 0 P16\n"
      "@paragraph 2\n<O (X %0) >{lit} <N %0 \"Take\" 11> <S (yes) 12 13> <G>\n"  // deferred, answer, failure
      "@paragraph 3\n<u *0 \"Back\">{<U>} <G>\n@paragraph 4\n<G>\n@paragraph 5\n<G>\n"
      "@paragraph 11\nThe torch. <G>\n"       // the description, by the character page
      "@paragraph 12 ending\n<n 14> <G>\n"      // reached by the deferred N
      "@paragraph 13 ending\nYes. <p 17> <G>\n"  // the answer
      "@paragraph 14 ending\nNo. <G>\n"          // the failure target
      "@paragraph 15 ending\nNext. <G>\n"         // Next of 12
      "@paragraph 16 ending\n<s *0> Restart point. <G>\n"  // the restart page's button
      "@paragraph 18 ending\nPrev. <G>\n"                   // Prev of 13
      "@paragraph 7\nHints. <g \"More\" 16> <G>\n"         // the menu's hints
      "@paragraph 17\nMore hints. <G>\n",                   // a side trip from the hints: no way on needed
      "reach.book");
  for (const bookc::Diagnostic& d : findings) ADD_FAILURE() << d.text();
}

// The books that ship with the project are good books.
TEST(LintShippedBooks, AreClean) {
  for (const char* book : {"/docs/example.book", "/resources/book/grellhaven.book"}) {
    auto found = lint::LintFile(std::string(QV_SOURCE_DIR) + book);
    ASSERT_TRUE(found.has_value()) << book;
    for (const bookc::Diagnostic& d : *found) ADD_FAILURE() << d.text();
  }
}

// The generated books the benchmarks and the scale test measure are good
// books too, at the generator's smallest size and larger; the same seed
// gives the same book, another seed another.
TEST(LintGeneratedBooks, AreCleanAndTheSameForTheSameSeed) {
  for (std::int32_t paragraphs : {gen::kFewestParagraphs, 1372, 5000}) {
    SCOPED_TRACE(paragraphs);
    const std::string& source = GeneratedSource(paragraphs).source;
    ASSERT_FALSE(source.empty());
    for (const bookc::Diagnostic& d : lint::LintSource(source, FixturePath("generated.book"))) ADD_FAILURE() << d.text();
    gen::LargeBookShape shape;
    shape.paragraphs = paragraphs;
    EXPECT_EQ(gen::GenerateLargeBook(shape, {"images/40x30.bmp", "sounds/beep.wav"}).source, source);
    shape.seed = 2;
    EXPECT_NE(gen::GenerateLargeBook(shape, {"images/40x30.bmp", "sounds/beep.wav"}).source, source);
  }
}

TEST(LintProgram, ReportsInCompilerFormAndFailsOnlyOnErrors) {
  struct Run {
    const char* options;
    const char* book;
    int exitCode;
    const char* firstLine;
  };
  const Run runs[] = {
      {"", "clean.book", 0, ""},
      {"", "dice.book", 0, "dice.book:17:16: warning: dice band 1 of <L>"},
      {"--werror", "dice.book", 1, "dice.book:17:16: warning:"},
      {"", "targets.book", 1, "targets.book:18:19: error: target 40"},
      {"", "missing.book", 2, "missing.book: error: cannot be read"},
  };
  for (const Run& r : runs) {
    std::string path = FixturePath(std::string("lint/") + r.book);
    CommandOutcome out = RunCommand(std::string(QV_BOOKLINT_PROGRAM) + " " + r.options + " " + path + " 2>&1");
    EXPECT_EQ(out.exitCode, r.exitCode) << r.book << "\n" << out.output;
    std::string first = out.output.substr(0, out.output.find('\n'));
    if (*r.firstLine == '\0') {
      EXPECT_EQ(out.output, "") << r.book;
    } else {
      EXPECT_NE(first.find(r.firstLine), std::string::npos) << first;
    }
  }
}

}  // namespace
}  // namespace qv::test
