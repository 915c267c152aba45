// The page flowed into terminal lines: reflowed at the width given, the
// choices numbered in reading order, the title, breaks and alignment as the
// window has them, and the pictures drawn or standing as their texts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"
#include "tools/runner/session.h"
#include "tools/runner/terminal/page_flow.h"
#include "tools/runner/terminal/picture_art.h"

namespace qv::test {
namespace {

using runner::PageFlow;

const char kTables[] = "@picture 3 1705 27 20 images/40x30.bmp \"A lamp on a stair\"\n";

// Paragraph 2 of a book of the standard header, on show in a session of
// its own directory (where its state file is held).
class Flowed {
 public:
  explicit Flowed(const char* paragraph2, runner::ArtStyle style = {})
      : book_(MakeBook({nullptr, paragraph2}, kTables)),
        session_(book_->book(), {}, out_),
        pictures_(book_->book(), QV_FIXTURE_DIR, style) {
    session_.start();
    for (const char* action : {"timer", "timer", "press Next"}) session_.perform(action);
  }
  PageFlow at(std::int32_t width) { return runner::FlowPage(session_.reader(), session_.platform(), pictures_, width); }
  runner::Session& session() { return session_; }

 private:
  ScratchDirectory dir_;
  std::unique_ptr<bookc::CompiledBook> book_;
  std::ostringstream out_;
  runner::Session session_;
  runner::PictureArtist pictures_;
};

std::vector<std::string> Lines(const PageFlow& flow) {
  std::vector<std::string> lines;
  std::istringstream in(flow.text());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

const char kStory[] =
    "The storm came in at dusk, and by midnight it was tearing at the tower as if it wanted to pull it into "
    "the sea. You were half way up the spiral stair with two flasks of oil for the great lamp, counting the "
    "steps in the dark as you always do, when lightning split the sky. <G>";

TEST(PageFlow, ReflowsTheTextToEachWidthLosingNoWord) {
  Flowed page(kStory);
  for (std::int32_t width : {30, 50, 76, 116}) {
    SCOPED_TRACE(width);
    std::vector<std::string> lines = Lines(page.at(width));
    ASSERT_GT(lines.size(), 1u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(static_cast<std::int32_t>(lines[i].size()), width) << lines[i];
      EXPECT_NE(lines[i].front(), ' ') << "a wrapped line starts with its word: " << lines[i];
      // Filled: the next line's first word would not have fitted on this one.
      if (i + 1 < lines.size()) {
        EXPECT_GT(lines[i].size() + 1 + Words(lines[i + 1]).front().size(), static_cast<std::size_t>(width)) << lines[i];
      }
    }
    EXPECT_EQ(Words(page.at(width).text()), Words(std::string(kStory, sizeof kStory - 5)));
  }
  EXPECT_LT(Lines(page.at(116)).size(), Lines(page.at(50)).size());
}

TEST(PageFlow, NumbersTheChoicesInReadingOrderEntryBoxesAmongThem) {
  // The button table holds North and South before the entry box; the page reads otherwise.
  Flowed page("Go <M \"North\" 4> or answer <S (door) 4 4> or go <M \"South\" 4> <G>");
  PageFlow flow = page.at(60);
  ASSERT_EQ(flow.choices.size(), 3u);
  EXPECT_EQ(flow.choices[0].choice.label, "North");
  EXPECT_EQ(flow.choices[1].choice.kind, runner::ChoiceKind::EntryBox);
  EXPECT_EQ(flow.choices[2].choice.label, "South");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(flow.choices[i].choice.number, i + 1);
  EXPECT_EQ(Lines(flow)[0], "Go [1 North] or answer [2 ____] or go [3 South]");
  // Too narrow for all: a choice goes whole to the next line, as a button does.
  std::vector<std::string> narrow = Lines(page.at(20));
  EXPECT_EQ(narrow[0], "Go [1 North] or");
  EXPECT_EQ(narrow[1], "answer [2 ____] or");
  EXPECT_EQ(flow.choices[2].line, 0);
  EXPECT_EQ(page.at(20).choices[2].line, 2);
}

TEST(PageFlow, TitleBreaksAndAlignmentAsTheWindowHasThem) {
  Flowed page(
      "<H>The Gate<J> <F> One line. <U> Next line. <P> A new paragraph. <U> <W 1> Centred <U> <W 0> "
      "Left again, and <B>bold<D><a> within. <G>");
  PageFlow flow = page.at(40);
  std::vector<std::string> lines = Lines(flow);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_TRUE(flow.lines[0].title);
  EXPECT_EQ(lines[0], std::string(16, ' ') + "The Gate");
  EXPECT_EQ(lines[1], "One line.");
  EXPECT_EQ(lines[2], "Next line.");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "A new paragraph.");
  EXPECT_EQ(lines[5], std::string(16, ' ') + "Centred");
  EXPECT_EQ(lines[6], "Left again, and bold within.");
  bool bold = false;
  for (const runner::FlowSpan& s : flow.lines[6].spans) bold = bold || (s.text == "bold" && s.style == runner::SpanStyle::Bold);
  EXPECT_TRUE(bold);
}

// Nothing is drawn past the terminal's edge: a word is cut, and a choice
// wider than the line flows as words.
TEST(PageFlow, WhatIsLongerThanTheLineIsBrokenNotLost) {
  Flowed word("A Supercalifragilisticexpialidocious word. <G>");
  EXPECT_EQ(Lines(word.at(12)), (std::vector<std::string>{"A", "Supercalifra", "gilisticexpi", "alidocious", "word."}));
  Flowed choice("Then <M \"Climb the grand stair to the very top\" 4> <G>");
  EXPECT_EQ(Lines(choice.at(20)), (std::vector<std::string>{"Then [1 Climb the", "grand stair to the", "very top]"}));
  EXPECT_EQ(choice.at(20).choices.size(), 1u);
}

TEST(PageFlow, PicturesStandAsTheirTextsWhereNoneIsDrawn) {
  Flowed page("Look: <V 3> and <v 0> here. <M 3 4> <G>");
  std::vector<std::string> lines = Lines(page.at(60));
  EXPECT_EQ(lines[0], "Look: [picture: A lamp on a stair]");
  EXPECT_EQ(lines[1], "and [picture] here. [1 picture: A lamp on a stair]");
}

TEST(PageFlow, TheHelpPageShowsTheBarsImagesAsTheKeysThatWorkThem) {
  Flowed page("<G>");
  page.session().perform("press ?");
  std::string text = page.at(70).text();
  for (const char* line : {"[h] Displays this screen", "[r] Goes to the RESTART screen.", "[i] Goes to the Information",
                           "[p] Goes to the previous Screen.", "[n] Goes to the next Screen.", "[u] Returns to the"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// Drawn, a picture takes the rows it needs and the text beside it stands on
// its middle row, as the window centres a line's text beside a picture.
TEST(PageFlow, ADrawnPictureIsAsHighAsItsRowsWithTheTextBesideIt) {
  runner::ArtStyle style{runner::ArtStyle::Direct, true};
  Flowed page("<v 1> beside <U> after <G>", style);  // picture 1: 100 x 50 pixels
  PageFlow flow = page.at(60);
  ASSERT_GE(flow.lines.size(), 3u);
  std::size_t rows = 0;
  while (rows < flow.lines.size() && !flow.lines[rows].spans.empty() &&
         flow.lines[rows].spans.front().style == runner::SpanStyle::Drawn)
    ++rows;
  ASSERT_GE(rows, 2u) << flow.text();
  std::vector<std::string> lines = Lines(flow);
  for (std::size_t r = 0; r < rows; ++r)
    EXPECT_EQ(lines[r].find("beside") != std::string::npos, r == (rows - 1) / 2) << flow.text();
  EXPECT_EQ(lines[rows], "after");
  EXPECT_EQ(flow.text().find("[picture"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
