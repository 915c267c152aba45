// One screenful of the terminal reader: never more rows than the terminal
// has (a row too many would scroll the screen away), nothing past its
// right edge, and the answer keys of a question kept where the line is short.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tools/runner/terminal/frame.h"

namespace qv::test {
namespace {

using runner::Frame;
using runner::TtySize;

// The rows as the terminal shows them: escape sequences taken out.
std::vector<std::string> Shown(const std::string& drawn) {
  std::string plain = std::regex_replace(drawn, std::regex("\x1B\\[[0-9;?]*[A-Za-z]"), "");
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = plain.find("\r\n", start)) != std::string::npos; start = end + 2)
    rows.push_back(plain.substr(start, end - start));
  rows.push_back(plain.substr(start));
  return rows;
}

runner::PageFlow Flow(int lines) {
  runner::PageFlow flow;
  for (int i = 0; i < lines; ++i) {
    runner::FlowLine line;
    std::string text = "line " + std::to_string(i) + " of the page, a long one that goes past any narrow edge";
    line.spans.push_back({text, static_cast<std::int32_t>(text.size())});
    flow.lines.push_back(line);
  }
  return flow;
}

TEST(Frame, FitsTheTerminalWhateverItsSize) {
  runner::PageFlow flow = Flow(40);
  for (TtySize size : {TtySize{80, 24}, TtySize{20, 4}, TtySize{30, 3}, TtySize{30, 2}, TtySize{12, 1}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    Frame frame;
    frame.caption = "The Emberglass of Grellhaven";
    frame.flow = &flow;
    frame.top = 5;
    frame.keys = "p Prev  n Next  m Menu  ? Keys  q Quit";
    frame.status = "Choose 1-2";
    std::vector<std::string> rows = Shown(runner::DrawFrame(frame, size));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(size.rows));
    for (const std::string& row : rows) EXPECT_LE(static_cast<int>(row.size()), size.columns) << row;
    EXPECT_EQ(rows.back(), " Choose 1-2");
    // The page's first row on show is the line at the top.
    if (size.rows >= 2) {
      EXPECT_NE(rows[size.rows >= 3 ? 1 : 0].find("line 5 "), std::string::npos) << rows[0];
    }
  }
}

TEST(Frame, AQuestionKeepsItsAnswerKeysOnAShortLine) {
  Frame frame;
  frame.status = "Beginning of Book: Do you really want to start again?";
  frame.statusEnd = "  (y/n)";
  frame.statusStands = true;
  std::vector<std::string> rows = Shown(runner::DrawFrame(frame, {30, 10}));
  EXPECT_EQ(rows.back(), " Beginning of Book: Do   (y/n)");
}

}  // namespace
}  // namespace qv::test
