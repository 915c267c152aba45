// Targets written as P20 or by a paragraph's name compile to the tables of
// the same book written with the reader's numbers, one less.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_book.h"
#include "tools/bookc/bookc.h"

namespace qv::bookc {
namespace {

// Every place a command or a table names a paragraph: {1} {2} {3} stand
// for the way a command writes paragraphs 11, 12 and 13, [1] and [3] for
// the way a table does, and @1 @2 @3 for the names the paragraphs take.
const char kStart[] = R"(<M "Go" {2}> <g "Look" {1}> <m "On" {3}> <M 0 {2}>
<L "Climb" (10) {2} {3}> <d "Roll" (30) {1} (30) {2} (30) {3} {1}>
<S (bow) {1} (arrow) {2} {3}> <N %0 "Take" {2}> <Q %0 "Drop" {3}>
<R %0 1 "Light" {1}> <R %0 z 0 {2}> <r %0 -1 "Dim" {3}> <n {2}> <p {3}> <G>)";
const char kTables[] = R"(@variable 0 Lamp text describe [1] values unlit lit
@restart 0 [3]
@paragraph 11 @1
The lamp. <G>
@paragraph 12 @2
The stair. <G>
@paragraph 13 @3 ending
<s *0> The cellar. <G>
)";

struct Form {
  const char* name;
  std::vector<std::string> command, table, declared;  // for paragraphs 11, 12, 13
};

// The text with each mark put in the form f writes it.
std::string Written(std::string text, const Form& f) {
  auto put = [&text](const std::string& mark, const std::string& form) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), form);
  };
  for (std::size_t i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    put("{" + n + "}", f.command[i]);
    put("[" + n + "]", f.table[i]);
    put(" @" + n, f.declared[i].empty() ? "" : " " + f.declared[i]);
  }
  return text;
}

std::string Source(const Form& f) {
  std::string start = Written(kStart, f);
  return test::MakeBookSource({nullptr, start.c_str(), "<u *0 \"Back\">{<U>} <G>"}, Written(kTables, f));
}

std::string Tables(const Form& f) {
  std::vector<Diagnostic> diagnostics;
  std::string source = Source(f);
  auto book = CompileBook(source, test::FixturePath("named.book"), diagnostics);
  for (const Diagnostic& d : diagnostics) ADD_FAILURE() << f.name << ": " << d.text();
  return book == nullptr ? std::string() : GenerateSource(book->book(), "named.book");
}

TEST(NamedTargets, CompileToTheTablesOfTheirNumbers) {
  const Form numbers{"numbers", {"10", "11", "12"}, {"P11", "P12", "P13"}, {"", "", ""}};
  const Form others[] = {
      {"P and the number", {"P11", "P12", "P13"}, {"P11", "P12", "P13"}, {"", "", ""}},
      {"names", {"lamp", "stair", "cellar-door_2"}, {"lamp", "stair", "cellar-door_2"}, {"lamp", "stair", "cellar-door_2"}},
      {"all three mixed", {"lamp", "P12", "12"}, {"P11", "P12", "cellar"}, {"lamp", "", "cellar"}},
  };
  std::string expected = Tables(numbers);
  ASSERT_FALSE(expected.empty());
  for (const Form& f : others) EXPECT_EQ(Tables(f), expected) << f.name;
}

}  // namespace
}  // namespace qv::bookc
