// The story map: the nodes and edges a fixture book must give, each kind of
// way in its style, and the SVG that dot draws from it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixture_book.h"
#include "tests/support/run_command.h"
#include "tests/support/scratch_directory.h"
#include "tools/map/coverage.h"
#include "tools/map/story_map.h"

namespace qv::test {
namespace {

// Parses the source and gives the dot text of its map. The parse is checked with EXPECT_TRUE
// because GoogleTest's fatal assertions work only in functions that return void; so a source that
// does not parse fails the test, yet the map is still drawn from whatever book holds by then.
std::string Dot(const std::string& source, const map::MapOptions& options = {}) {
  bookc::BookSource book;
  std::vector<bookc::Diagnostic> d;
  EXPECT_TRUE(bookc::ParseBookSource(source, "map.book", book, d));
  return map::StoryMapDot(book, options);
}

// Hands the bytes of a fixture in the lint folder to Dot, so fixtures and sources written inside a
// test take the same path, both parsed under the name map.book.
std::string DotOfFixture(const std::string& name, const map::MapOptions& options = {}) {
  return Dot(ReadFileBytes(FixturePath("lint/" + name)), options);
}

// Looks for each line with two spaces before it and a newline after it, so one attribute too many
// at the end of a statement fails. Neither the order of the lines nor any further lines in the dot
// text are checked; what must be absent needs a check of its own.
void ExpectLines(const std::string& dot, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) EXPECT_NE(dot.find("  " + line + "\n"), std::string::npos) << line << "\n" << dot;
}

// Every kind of way that the clean fixture offers.
TEST(StoryMap, DrawsEveryKindOfWayInItsStyle) {
  // The dice shares follow from 32768 = 327 * 100 + 68: rolls 1 to 68 have 328 values each, the
  // others 327. So 1-50 gets 50 * 328 = 16400 (50.05%), 51-80 gets 18 * 328 + 12 * 327 = 9828
  // (29.99%) and 81-100 gets 20 * 327 = 6540 (19.96%). Two edges run from p14 to p17 because ways
  // between the same two paragraphs are not merged.
  ExpectLines(DotOfFixture("clean.book"),
              {
                  "p2 [label=\"2 (start)\\nThe Gate\", fillcolor=\"#c8f0c8\"];",
                  "p12 [label=\"12\\nA brass lamp, %1.\"];",
                  "p14 [label=\"14 *0\\nThe hall.\", fillcolor=\"#d6eaf8\"];",
                  "p22 [label=\"22\\nThe door stays shut.\", fillcolor=\"#f7dc6f\", peripheries=2];",
                  "p6 [label=\"6\\ncharacter page (the reader's own)\", shape=component, fillcolor=\"#eeeeee\"];",
                  "menu -> p3 [color=gray55, style=dotted];",
                  "p2 -> p14 [color=\"#1e8449\", fontcolor=\"#1e8449\", label=\"A knight: Character := knight\"];",
                  "p3 -> p14 [color=\"#2e86c1\", fontcolor=\"#2e86c1\", style=dashed, label=\"The hall\"];",
                  "p14 -> p15 [color=\"#1f5fbf\", fontcolor=\"#1f5fbf\", style=dashed, label=\"Look around\"];",
                  "p14 -> p17 [color=\"black\", fontcolor=\"black\", penwidth=2.2, label=\"Go on\"];",
                  "p14 -> p17 [color=\"#1e8449\", fontcolor=\"#1e8449\", label=\"Take the lamp: Lamp held\"];",
                  // 32,768 random values modulo 100: rolls 1 to 68 come once more often than the rest.
                  "p17 -> p19 [color=\"#d35400\", fontcolor=\"#d35400\", label=\"Open the chest: 1-50 (50.05%)\"];",
                  "p17 -> p20 [color=\"#d35400\", fontcolor=\"#d35400\", label=\"Open the chest: 51-80 (29.99%)\"];",
                  "p17 -> p21 [color=\"#d35400\", fontcolor=\"#d35400\", label=\"Open the chest: 81-100 (19.96%)\"];",
                  "p18 -> p21 [color=\"#7d3c98\", fontcolor=\"#7d3c98\", label=\"\\\"a bottle\\\"\"];",
                  "p18 -> p22 [color=\"#7d3c98\", fontcolor=\"#7d3c98\", label=\"any other answer\"];",
                  "p18 -> p18 [color=\"#1e8449\", fontcolor=\"#1e8449\", label=\"Count your gold: Gold +1\"];",
                  "p19 -> p20 [color=\"gray35\", fontcolor=\"gray35\", style=dotted, label=\"Next\"];",
                  "p20 -> p19 [color=\"gray35\", fontcolor=\"gray35\", style=dotted, arrowhead=empty, label=\"Prev\"];",
                  "p6 -> p12 [color=\"gray55\", fontcolor=\"gray55\", style=dotted, label=\"Lamp\"];",
              });
}

TEST(StoryMap, MarksWhatIsNeverReachedAndWhatLeadsNowhere) {
  ExpectLines(DotOfFixture("unreachable.book"),
              {
                  "p9 [label=\"9\\nNothing leads here.\", style=\"rounded,filled,dashed\", color=gray55, fontcolor=gray45];",
                  "p2 -> p11 [color=\"red\", fontcolor=\"red\", style=dashed, label=\"Jump: never\"];",
                  "p2 -> p8 [color=\"#d35400\", fontcolor=\"#d35400\", label=\"Jump: 1-20 (100%)\"];",
              });
  // A way to a paragraph without text still needs a node to end at. The empty style on that node
  // replaces any default node style, which leaves bare red words.
  ExpectLines(DotOfFixture("targets.book"),
              {
                  "p2 -> p13 [color=\"black\", fontcolor=\"black\", label=\"Off by one\"];",
                  "p13 [label=\"13\\n(no text)\", shape=plaintext, style=\"\", fontcolor=red];",
              });
}

TEST(StoryMap, EscapesWhatDotWouldReadAsItsOwn) {
  // Dot ends a string at a bare quote and takes a backslash as the start of a sequence, so both
  // must come out with a backslash before them, while the map's own \n between number and title
  // stays single. The number written in a button is one less than the paragraph it leads to: 4
  // gives p5.
  std::string dot = Dot(MakeBookSource({nullptr, "<H>A \"quoted\" \\ title<J> <M \"back\\slash\" 4> <G>"}));
  ExpectLines(dot, {"p2 [label=\"2 (start)\\nA \\\"quoted\\\" \\\\ title\", fillcolor=\"#c8f0c8\"];",
                    "p2 -> p5 [color=\"black\", fontcolor=\"black\", label=\"back\\\\slash\"];"});
}

// A chain 2 -> 8 -> 9 -> ... -> 20: two ways around 12 reach 10 to 14.
TEST(StoryMap, AroundAParagraphDrawsOnlyItsNeighbourhood) {
  std::string tables;
  // The button of paragraph p is written with p itself and so leads to p + 1: 8 goes on to 9, and
  // 20 to the ending at 21.
  for (int p = 8; p <= 20; ++p)
    tables += "@paragraph " + std::to_string(p) + "\nOn. <M \"On\" " + std::to_string(p) + "> <G>\n";
  map::MapOptions o;
  // Depth counts steps both against and along the ways: from 12, two steps back reach 10 and two
  // steps on reach 14.
  o.around = 12;
  o.depth = 2;
  std::string dot = Dot(MakeBookSource({nullptr, "<M \"Go\" 7> <G>"}, tables + "@paragraph 21 ending\nEnd. <G>\n"), o);
  for (int p = 2; p <= 21; ++p) {
    bool near = p >= 10 && p <= 14;
    // The two spaces in front keep the end of an edge, as in "-> p12 [", from passing for a node,
    // and the bracket behind keeps p2 from matching p20.
    EXPECT_EQ(dot.find("  p" + std::to_string(p) + " [") != std::string::npos, near) << p;
  }
  EXPECT_NE(dot.find("p12 [label=\"12\\nOn.\", penwidth=2.5];"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("menu"), std::string::npos);
}

// Arrivals on the clean fixture: the most red with white text, one arrival
// the palest yellow, none a cold blue; the menu's pages, which playthroughs
// never open, and the paragraphs no way reaches keep their own look.
TEST(StoryMap, ColoursTheArrivalsOfACoverageOntoTheParagraphs) {
  map::Coverage c;
  c.playthroughs = 100;
  // The index is the paragraph number, so 24 entries cover paragraphs 0 to 23.
  c.arrivals.assign(24, 0);
  c.arrivals[2] = 100;
  c.arrivals[14] = 10;
  c.arrivals[17] = 1;
  c.arrivals[22] = 40;
  map::MapOptions o;
  // The options hold only a pointer, so c must outlive each drawing made with o, and a later
  // change to c shows in the next one.
  o.coverage = &c;
  std::string dot = DotOfFixture("clean.book", o);
  // The expected colours lie on a logarithmic scale: with 100 as the most, 10 arrivals stand
  // halfway and take the middle colour, and 40 stand at log 40 / log 100 = 0.80, about three
  // fifths of the way from the middle to the red. The arrival colour replaces the fill of the
  // start and of the ending, but the ending keeps its double outline.
  ExpectLines(dot, {
                       "p2 [label=\"2 (start)\\nThe Gate\\n100 arrivals\", fillcolor=\"#c8281e\", fontcolor=white];",
                       "p14 [label=\"14 *0\\nThe hall.\\n10 arrivals\", fillcolor=\"#fdae61\"];",
                       "p17 [label=\"17\\nThe cellar. The lamp is %1.\\n1 arrival\", fillcolor=\"#fff5c0\"];",
                       "p19 [label=\"19\\nGold!\\nno arrivals\", fillcolor=\"#d4e4f4\"];",
                       "p22 [label=\"22\\nThe door stays shut.\\n40 arrivals\", fillcolor=\"#dd5d39\", fontcolor=white, "
                       "peripheries=2];",
                       "p4 [label=\"4 (objective)\\nFind the treasure.\"];",
                   });
  EXPECT_NE(dot.find("label=\"Lint Fixture, arrivals in 100 playthroughs\""), std::string::npos);
  EXPECT_NE(dot.find("<b>arrivals in 100 playthroughs</b>"), std::string::npos);
  EXPECT_NE(dot.find("bgcolor=\"#fdae61\"><font>10 arrivals</font>"), std::string::npos) << "the legend's middle";

  // Where no paragraph shown was arrived at, the scale has nothing to show.
  c.arrivals.assign(24, 0);
  std::string cold = DotOfFixture("clean.book", o);
  // The singular "1 arrival" would be the legend's lowest step; it must go when no count is above
  // zero, while the entry for no arrivals stays.
  EXPECT_EQ(cold.find(" arrival<"), std::string::npos) << cold;
  EXPECT_NE(cold.find(">no arrivals</td>"), std::string::npos);
}

TEST(Coverage, ReadsWhatItWrites) {
  // The values are chosen to strain the format: a name with a space in it, a hash whose leading
  // zero must survive as one of its 16 digits, and counts at 2 and 8 with zeros between them.
  map::Coverage written{"my book.book", 0x0123456789abcdefULL, 1000, {0, 0, 1000, 0, 0, 0, 0, 0, 523}};
  std::stringstream file;
  map::WriteCoverage(file, written);
  EXPECT_EQ(file.str().find("arrivals 3"), std::string::npos) << "paragraphs without arrivals are left out";
  map::Coverage read;
  std::string problem;
  ASSERT_TRUE(map::ReadCoverage(file, read, problem)) << problem;
  EXPECT_EQ(read.source, written.source);
  EXPECT_EQ(read.sourceHash, written.sourceHash);
  EXPECT_EQ(read.playthroughs, 1000);
  EXPECT_EQ(read.at(2), 1000);
  EXPECT_EQ(read.at(8), 523);
  // Paragraph 9 lies past the last count written, and at() must answer 0 for it.
  EXPECT_EQ(read.at(9), 0);
  EXPECT_NE(map::SourceHash("@title A"), map::SourceHash("@title B"));
}

struct BadCoverage {
  const char* name;
  const char* text;
  const char* problem;
};

class CoverageFile : public ::testing::TestWithParam<BadCoverage> {};

// The whole message is compared, so the line number and the wording are both part of what the
// reader must keep.
TEST_P(CoverageFile, IsRefusedWithTheLineAndTheReason) {
  std::istringstream in(GetParam().text);
  map::Coverage c;
  std::string problem;
  EXPECT_FALSE(map::ReadCoverage(in, c, problem));
  EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Map, CoverageFile,
    ::testing::Values(
        BadCoverage{"Empty", "", "empty: not a coverage file"},
        BadCoverage{"NotOne", "digraph book {\n", "line 1: not a coverage file (bookplay --coverage writes one)"},
        BadCoverage{"LaterVersion", "# made later\nbookplay-coverage 2\n", "line 2: coverage version 2 is not 1"},
        BadCoverage{"NoCount", "bookplay-coverage 1\narrivals 2 5\n", "no playthroughs line"},
        BadCoverage{"BadHash", "bookplay-coverage 1\nsource-hash xyz\n",
                    "line 2: the source hash is not 16 hexadecimal digits"},
        BadCoverage{"ParagraphZero", "bookplay-coverage 1\nplaythroughs 3\narrivals 0 5\n",
                    "line 3: arrivals takes a paragraph number (1 to 32767) and a count"},
        BadCoverage{"NegativeCount", "bookplay-coverage 1\nplaythroughs 3\narrivals 2 -5\n",
                    "line 3: arrivals takes a paragraph number (1 to 32767) and a count"},
        BadCoverage{"Twice", "bookplay-coverage 1\nplaythroughs 3\narrivals 2 0\narrivals 2 4\n",
                    "line 4: paragraph 2 is given twice"}),
    CaseName());

// bookplay writes the coverage, bookmap draws it; a coverage of another
// version of the source is drawn with a warning, one that does not read is refused.
TEST(StoryMapProgram, DrawsTheCoverageThatBookplayWrites) {
  ScratchDirectory dir;
  std::string book = FixturePath("play/known_ways.book");
  CommandOutcome played = RunCommand(std::string(QV_BOOKPLAY_PROGRAM) + " -n 40 --coverage " + dir.path() +
                                     "/ways.cov " + book + " >/dev/null 2>&1");
  ASSERT_EQ(played.exitCode, 0);
  // Each playthrough arrives at paragraph 2 at least once, as the start; here none comes back to
  // it, so 40 playthroughs give exactly 40 arrivals.
  EXPECT_NE(dir.read("ways.cov").find("\nplaythroughs 40\narrivals 2 40\n"), std::string::npos) << dir.read("ways.cov");
  std::string map = std::string(QV_BOOKMAP_PROGRAM) + " --coverage " + dir.path() + "/ways.cov ";
  CommandOutcome drawn = RunCommand(map + book + " -o " + dir.path() + "/ways 2>&1");
  EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_EQ(drawn.output, "");
  EXPECT_NE(dir.read("ways.svg").find(">40 arrivals</text>"), std::string::npos) << "paragraph 2, drawn";

  // The added comment leaves the story as it was but changes the bytes, which is enough for
  // another source hash. The exit code stays 0, as this earns only a warning.
  dir.write("edited.book", ReadFileBytes(book) + "\n# an edit\n");
  CommandOutcome stale = RunCommand(map + dir.path() + "/edited.book --dot-only -o " + dir.path() + "/edited 2>&1");
  EXPECT_EQ(stale.exitCode, 0);
  EXPECT_NE(stale.output.find("was played on another version of"), std::string::npos) << stale.output;

  dir.write("bad.cov", "bookplay-coverage 1\narrivals x\n");
  CommandOutcome bad = RunCommand(std::string(QV_BOOKMAP_PROGRAM) + " --coverage " + dir.path() + "/bad.cov " + book +
                                  " --dot-only -o " + dir.path() + "/bad 2>&1");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("bad.cov: error: line 2: arrivals takes"), std::string::npos) << bad.output;
}

TEST(StoryMapProgram, WritesTheDotFileAndTheSvgThatDotDraws) {
  ScratchDirectory dir;
  CommandOutcome out = RunCommand(std::string(QV_BOOKMAP_PROGRAM) + " " + FixturePath("lint/clean.book") + " -o " +
                                  dir.path() + "/map 2>&1");
  EXPECT_EQ(out.exitCode, 0) << out.output;
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // file begins.
  EXPECT_EQ(dir.read("map.dot").rfind("digraph book {\n", 0), 0u);
  std::string svg = dir.read("map.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // Dot writes the hyphen of the label as the character reference &#45; in its SVG.
  EXPECT_NE(svg.find("Open the chest: 1&#45;50 (50.05%)"), std::string::npos) << "the dice label, drawn";

  CommandOutcome broken =
      RunCommand(std::string(QV_BOOKMAP_PROGRAM) + " " + FixturePath("lint/missing.book") + " 2>&1");
  EXPECT_EQ(broken.exitCode, 2) << broken.output;
}

}  // namespace
}  // namespace qv::test
