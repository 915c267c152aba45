// Random playthroughs through the real reader: coverage on a book whose
// ways are known, the stops they come to, and a replay line that the
// scripted runner plays back to the same message box.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/fixture_book.h"
#include "tests/support/generated_book.h"
#include "tests/support/run_command.h"
#include "tests/support/scratch_directory.h"
#include "tools/lint/story_graph.h"
#include "tools/playthrough/play_book.h"
#include "tools/playthrough/playthrough.h"
#include "tools/playthrough/report.h"

namespace qv::test {
namespace {

const std::string kKnownWays = std::string(QV_FIXTURE_DIR) + "/play/known_ways.book";

play::PlayBook Load(const std::string& path) {
  std::ostringstream errors;
  play::PlayBook b = play::LoadPlayBook(path, std::string(QV_SOURCE_DIR) + "/resources", errors);
  EXPECT_NE(b.compiled, nullptr) << errors.str();
  return b;
}

// On the runner's own screen, where the riddle's page needs scrolling.
play::PlaythroughReport Play(const play::PlayBook& b, std::int32_t count, std::int32_t steps = 500) {
  play::PlaythroughOptions o;
  o.count = count;
  o.stepLimit = steps;
  o.screenWidth = 1024;
  o.screenHeight = 768;
  return play::RunPlaythroughs(b.compiled->book(), b.endings, o);
}

std::set<int> Reached(const play::PlaythroughReport& r) {
  std::set<int> s;
  for (std::size_t p = 0; p < r.hits.size(); ++p)
    if (r.hits[p] > 0) s.insert(static_cast<int>(p));
  return s;
}

double Share(const play::PlaythroughReport& r, std::int16_t ending) {
  auto it = r.endings.find(ending);
  return it == r.endings.end() ? 0.0 : static_cast<double>(it->second) / r.options.count;
}

// Left is an ending (1/2); right rolls a die: high, an ending (1/4); low, the
// riddle, whose three choices (Broken, bow, a wrong answer) end right or
// wrong (1/8 each), Broken showing the riddle again after its message.
TEST(Playthroughs, ReachWhatTheBookOffersAsOftenAsItsWaysSay) {
  play::PlayBook book = Load(kKnownWays);
  play::PlaythroughReport r = Play(book, 4000);
  EXPECT_EQ(Reached(r), (std::set<int>{2, 10, 11, 12, 13, 14, 15, 16}));  // never 9; 14 is the missing page
  EXPECT_EQ(r.hits[2], 4000);
  EXPECT_TRUE(r.deadEnds.empty());
  EXPECT_EQ(r.stepLimitReached, 0);
  std::int64_t ended = 0;
  for (const auto& [p, n] : r.endings) ended += n;
  EXPECT_EQ(ended, 4000);
  EXPECT_NEAR(Share(r, 10), 0.5, 0.04);
  EXPECT_NEAR(Share(r, 13), 0.25, 0.04);
  EXPECT_NEAR(Share(r, 15), 0.125, 0.03);
  EXPECT_NEAR(Share(r, 16), 0.125, 0.03);

  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text, "Paragraph 14 does not exist");
  EXPECT_EQ(r.messages[0].paragraph, 14);
  EXPECT_EQ(r.messages[0].count, r.hits[14]);
}

TEST(Playthroughs, AreTheSameForTheSameSeeds) {
  play::PlayBook book = Load(kKnownWays);
  play::PlaythroughReport a = Play(book, 300), b = Play(book, 300);
  EXPECT_EQ(a.hits, b.hits);
  EXPECT_EQ(a.endings, b.endings);
  EXPECT_EQ(a.steps, b.steps);
  ASSERT_EQ(a.messages.size(), b.messages.size());
  for (std::size_t i = 0; i < a.messages.size(); ++i) EXPECT_EQ(a.messages[i].first.actions, b.messages[i].first.actions);
}

std::string PrintedReport(const Book& book, const std::vector<char>& endings, play::PlaythroughOptions o,
                          std::int32_t jobs) {
  o.jobs = jobs;
  std::ostringstream out;
  play::PrintReport(out, play::RunPlaythroughs(book, endings, o), book, "book.book");
  return out.str();
}

// Thirty buttons to paragraphs without text and one to an ending: each
// playthrough raises a few of the thirty message boxes, so that their
// first sightings lie far apart among the seeds and fall to every thread.
TEST(Playthroughs, GiveTheSameReportOnAnyNumberOfThreads) {
  std::string buttons;
  for (int written = 19; written < 49; ++written) buttons += "<M \"To " + std::to_string(written + 1) + "\" " + std::to_string(written) + "> ";
  std::string start = buttons + "<M \"End\" 8> <G>";
  auto compiled = MakeBook({nullptr, start.c_str(), "<G>", "<G>", "<G>", nullptr, nullptr, nullptr, "The end. <G>"},
                           "@paragraphs 49\n");
  const Book& book = compiled->book();
  std::vector<char> endings(static_cast<std::size_t>(book.paragraphCount) + 1, 0);
  endings[9] = 1;
  play::PlaythroughOptions o;
  o.count = 203;  // not a whole number of the threads' turns
  o.stepLimit = 4;
  std::string serial = PrintedReport(book, endings, o, 1);
  EXPECT_NE(serial.find("\"Paragraph 49 does not exist\" on paragraph 49"), std::string::npos) << serial;
  for (std::int32_t jobs : {2, 3, 16}) EXPECT_EQ(PrintedReport(book, endings, o, jobs), serial) << jobs << " threads";

  // A generated book: arrivals, endings and dead ends added up.
  const Book& large = GeneratedBook(1372);
  std::vector<char> none(static_cast<std::size_t>(large.paragraphCount) + 1, 0);
  o.count = 100;
  o.stepLimit = 60;
  EXPECT_EQ(PrintedReport(large, none, o, 4), PrintedReport(large, none, o, 1));
}

// The replay line goes through the intro, the die (which only the same
// seed rolls the same way) and the scrolling that brings the riddle's
// button into view, and stops at the click that raised the box.
TEST(Playthroughs, ReplayLineReproducesTheMessageBoxInTheRunner) {
  play::PlayBook book = Load(kKnownWays);
  play::PlaythroughReport r = Play(book, 200);
  ASSERT_EQ(r.messages.size(), 1u);
  const play::Replay& replay = r.messages[0].first;
  ScratchDirectory dir;
  std::string line = play::ReplayLine(replay, kKnownWays, r.options, QV_READER_RUNNER_PROGRAM, dir.path());
  CommandOutcome out = RunCommand(line + " 2>&1");
  EXPECT_EQ(out.exitCode, 0) << out.output;
  const std::string box = "message ok \"Paragraph 14 does not exist\"";
  std::size_t lastAction = out.output.rfind("> " + replay.actions.back() + "\n");
  ASSERT_NE(lastAction, std::string::npos) << out.output;
  EXPECT_EQ(out.output.find(box), out.output.find(box, lastAction)) << "raised only by the last action";
  EXPECT_NE(out.output.find(box, lastAction), std::string::npos) << out.output;
  EXPECT_EQ(out.output.find("error:"), std::string::npos) << out.output;
  EXPECT_NE(out.output.find("> scroll Bottom\n"), std::string::npos) << "the button lay below the text area";
}

// A side page that offers nothing but Rtrn, a page that offers only Next, a
// page with no way on that is not an ending, and a loop the step limit stops.
TEST(Playthroughs, UseTheBarAndStopWhereNothingIsOffered) {
  auto compiled = MakeBook({nullptr, "<g \"Aside\" 10> <n 11> <G>", "<G>", "<G>", "<G>", nullptr, nullptr, nullptr,
                            nullptr, nullptr, "An aside. <G>", "<M \"Stop\" 12> <M \"End\" 13> <M \"Circle\" 14> <G>",
                            "The story stops. <G>", "An ending. <G>", "<M \"Round\" 15> <G>", "<M \"Again\" 14> <G>"});
  std::vector<char> endings(static_cast<std::size_t>(compiled->book().paragraphCount) + 1, 0);
  endings[14] = 1;
  play::PlaythroughOptions o;
  o.count = 400;
  o.stepLimit = 40;
  play::PlaythroughReport r = play::RunPlaythroughs(compiled->book(), endings, o);
  EXPECT_GT(r.hits[11], 0);  // the aside, and back by Rtrn
  EXPECT_GT(r.hits[2], 400);
  EXPECT_GT(r.hits[12], 0);  // Next
  EXPECT_GT(r.endings[14], 0);
  ASSERT_EQ(r.deadEnds.size(), 1u);
  EXPECT_GT(r.deadEnds.at(13), 0);
  EXPECT_GT(r.stepLimitReached, 0);  // going round 15 and 16
  std::int64_t stops = r.stepLimitReached;
  for (const auto& [p, n] : r.endings) stops += n;
  for (const auto& [p, n] : r.deadEnds) stops += n;
  EXPECT_EQ(stops, 400);
}

// What the report sets apart from the paragraphs a playthrough missed.
TEST(PlaythroughReach, SetsApartWhatNoPlaythroughCanReach) {
  std::string source = MakeBookSource(
      {nullptr, "<M \"On\" 8> <L \"Never\" (0) 12 8> <G>", "<G>", "<G>", "<G>", nullptr, "<g \"Hint\" 10> <G>",
       nullptr, "<g \"Epilogue\" 9> <G>", "Epilogue. <G>", "From the hints. <G>", "Nothing leads here. <G>",
       "Only a roll of 0. <G>"},
      "@paragraphs 13\n");
  bookc::BookSource book;
  std::vector<bookc::Diagnostic> d;
  ASSERT_TRUE(bookc::ParseBookSource(source, "reach.book", book, d));
  std::vector<char> endings(14, 0);
  endings[9] = 1;
  std::vector<play::Reach> reach = play::PlaythroughReach(lint::BuildStoryGraph(book), endings);
  using R = play::Reach;
  EXPECT_EQ(reach[2], R::Playable);
  EXPECT_EQ(reach[9], R::Playable);    // the ending itself
  EXPECT_EQ(reach[10], R::NotPlayed);  // a way on from the ending
  EXPECT_EQ(reach[11], R::NotPlayed);  // from the hints, a menu page
  EXPECT_EQ(reach[12], R::None);
  EXPECT_EQ(reach[13], R::None);  // a dice band that is never rolled
}

// Both ways end at 11: with the lamp (held, lit) and 3 gold, or without it
// and 1; the rope is never touched, so the report leaves it out.
TEST(Playthroughs, KeepTheValuesReadersArriveAtAnEndingWith) {
  play::PlayBook book = Load(FixturePath("play/arrivals.book"));
  play::PlaythroughReport r = Play(book, 200);
  ASSERT_EQ(r.endings.at(11), 200);
  const play::ArrivalValues& v = r.endingValues.at(11);
  ASSERT_EQ(v.byVariable.size(), 3u);
  const std::uint16_t litHeld = 1 | 1 << 8, unlit = 0;
  std::int64_t withLamp = v.byVariable[0].at(litHeld);
  EXPECT_EQ(withLamp + v.byVariable[0].at(unlit), 200);
  EXPECT_GT(withLamp, 50);
  EXPECT_EQ(v.byVariable[1], (std::map<std::uint16_t, std::int64_t>{{3, withLamp}, {1, 200 - withLamp}}));
  EXPECT_EQ(v.byVariable[2], (std::map<std::uint16_t, std::int64_t>{{0, 200}}));

  std::ostringstream out;
  play::PrintReport(out, r, book.compiled->book(), "arrivals.book", &book.reach);
  std::string share = std::to_string(withLamp / 2) + (withLamp % 2 ? ".5%" : ".0%");
  for (const std::string& expected : std::vector<std::string>{
           std::string("endings reached:\n  paragraph 11: 200 (100.0%) \"The Door\"; readers arrive with\n"),
        "lit, held " + share, "unlit ", "      Gold: ", "3 " + share, "      (every other variable 0, not held)\n"})
    EXPECT_NE(out.str().find(expected), std::string::npos) << expected << "\n" << out.str();
  EXPECT_EQ(out.str().find("Rope"), std::string::npos) << out.str();
}

// Each button leads to a page without text, whose message box is kept with
// its replay: the click names the label where the runner finds that button
// by it, and the id where a label is given twice or reads as a number.
TEST(Playthroughs, ReplaysClickByTheLabelWhereItNamesOneButton) {
  const std::string path = FixturePath("play/labels.book");
  play::PlayBook book = Load(path);
  play::PlaythroughReport r = Play(book, 300);
  const std::map<int, std::string> expected = {
      {20, "click id 5000"}, {21, "click id 5001"},      {22, "click id 5002"}, {23, "click id 5003"},
      {24, "click \" spaced \""}, {25, "click Plain"}, {26, "click plain"}};
  ASSERT_EQ(r.messages.size(), expected.size());
  for (const play::MessageSighting& m : r.messages) {
    SCOPED_TRACE(m.text);
    ASSERT_EQ(expected.count(m.paragraph), 1u);
    EXPECT_EQ(m.first.actions.back(), expected.at(m.paragraph));
    ScratchDirectory run;
    CommandOutcome out = RunCommand(play::ReplayLine(m.first, path, r.options, QV_READER_RUNNER_PROGRAM, run.path()));
    EXPECT_NE(out.output.find("message ok \"" + m.text + "\""), std::string::npos) << out.output;
  }
}

TEST(PlaythroughProgram, PrintsTheReportWithReplayLines) {
  CommandOutcome out = RunCommand(std::string(QV_BOOKPLAY_PROGRAM) + " -n 50 --seed 7 " + kKnownWays + " 2>&1");
  EXPECT_EQ(out.exitCode, 0) << out.output;
  for (const char* expected :
       {"50 playthroughs of ", ", seeds 7 to 56, at most 500 choices each;", "endings reached:\n  paragraph 10: ",
        "no way leads there at all (booklint says more):\n  9\n", "message boxes:\n  \"Paragraph 14 does not exist\" on paragraph 14: ",
        "; replay:\n    printf '%s\\n' 'timer' 'timer' 'press Next' ", " | reader-runner --book ",
        " --screen 1920x1200 --dir \"$(mktemp -d)\"\n"})
    EXPECT_NE(out.output.find(expected), std::string::npos) << expected << "\n" << out.output;
  CommandOutcome bad = RunCommand(std::string(QV_BOOKPLAY_PROGRAM) + " -n many " + kKnownWays + " 2>&1");
  EXPECT_EQ(bad.exitCode, 2);
  CommandOutcome serial = RunCommand(std::string(QV_BOOKPLAY_PROGRAM) + " -j 1 -n 50 --seed 7 " + kKnownWays + " 2>&1");
  EXPECT_EQ(serial.output, out.output) << "the default, one thread for each core, reports as one thread does";
  EXPECT_EQ(RunCommand(std::string(QV_BOOKPLAY_PROGRAM) + " -j 0 " + kKnownWays).exitCode, 2);
}

}  // namespace
}  // namespace qv::test
