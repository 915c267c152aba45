// One screenful of the terminal reader: the book's name and where the page
// stands on the top line, the page (or the keys, or the menu) below it, the
// keys of the bar, and a line for prompts and messages at the bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/runner/terminal/page_flow.h"
#include "tools/runner/terminal/tty.h"

namespace qv::runner {

struct Frame {
  std::string caption;
  const PageFlow* flow = nullptr;
  std::int32_t top = 0;                // the first line of the flow on show
  std::vector<std::string> overlay;  // shown instead of the page when not empty
  std::string keys;                    // the bar's keys
  std::string status;
  std::string statusEnd;      // after the status, kept whole where the line is too short for both
  bool statusStands = false;  // a message or a question: shown light on dark
  bool cursor = false;        // the cursor stands at the end of the bottom line (an answer being typed)
};

// The page's room on a terminal of this size.
std::int32_t PageRows(TtySize size);
std::int32_t PageColumns(TtySize size);

// What to write to draw the frame over the whole terminal.
std::string DrawFrame(const Frame& frame, TtySize size);

}  // namespace qv::runner
