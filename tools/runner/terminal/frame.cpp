/*
 * Turns a Frame into one string of text and escape sequences that redraws the terminal in place
 * from its top left corner. The screen is not cleared first; old text goes as each row is
 * overwritten and its rest erased. DrawFrame shares out the rows, DrawLine styles one flow line,
 * and Fit and Pad hold plain text to its columns, counting a byte as a column.
 */
#include "tools/runner/terminal/frame.h"

#include <algorithm>

namespace qv::runner {

namespace {

constexpr const char* kBold = "\x1B[1m";
constexpr const char* kDim = "\x1B[2m";
constexpr const char* kReverse = "\x1B[7m";
constexpr const char* kReset = "\x1B[0m";
constexpr const char* kClearToEnd = "\x1B[K";

// PageColumns takes this off both sides: 80 columns leave 76, 30 leave 28, 9 leave 9.
std::int32_t Margin(TtySize size) { return size.columns >= 40 ? 2 : size.columns >= 10 ? 1 : 0; }

// A plain text cut to the columns it may take.
std::string Fit(const std::string& text, std::int32_t columns) {
  if (columns <= 0) return "";
  return static_cast<std::int32_t>(text.size()) <= columns ? text : text.substr(0, static_cast<std::size_t>(columns));
}

std::string Pad(std::string text, std::int32_t columns) {
  text = Fit(text, columns);
  text.append(static_cast<std::size_t>(columns - static_cast<std::int32_t>(text.size())), ' ');
  return text;
}

std::string DrawLine(const FlowLine& line, TtySize size) {
  std::int32_t margin = Margin(size);
  std::int32_t room = size.columns - margin;
  std::string out(static_cast<std::size_t>(margin), ' ');
  if (line.title) out += kReverse;
  // Counts the columns printed, not the bytes written, so escape sequences take up no room.
  std::int32_t used = 0;
  auto plain = [&](const std::string& text) {
    std::string piece = Fit(text, room - used);
    used += static_cast<std::int32_t>(piece.size());
    out += piece;
  };
  plain(std::string(static_cast<std::size_t>(line.indent), ' '));
  for (const FlowSpan& span : line.spans) {
    if (used >= room) break;
    switch (span.style) {
      case SpanStyle::Plain: plain(span.text); break;
      case SpanStyle::Bold:
      case SpanStyle::Key:
        out += kBold;
        plain(span.text);
        // Code 22 ends bold alone; a full reset would also end the title band's reverse video.
        out += line.title ? "\x1B[22m" : kReset;
        break;
      case SpanStyle::Dim:
        out += kDim;
        plain(span.text);
        out += kReset;
        break;
      case SpanStyle::Drawn:
        if (used + span.width > room) break;  // a picture is drawn whole or not at all
        // The text carries escape sequences, so its byte count is not its width, and cutting it
        // could split a sequence.
        out += span.text;
        used += span.width;
        break;
    }
  }
  if (line.title) {
    // The band runs across the page's width, as the window's title band does.
    plain(std::string(static_cast<std::size_t>(std::max(0, room - margin - used)), ' '));
    out += kReset;
  }
  return out;
}

}  // namespace

// Takes off the same lines as DrawFrame, so the two must change together: 24 rows leave 21, 3
// leave 1.
std::int32_t PageRows(TtySize size) { return std::max(1, size.rows - (size.rows >= 4 ? 3 : size.rows >= 3 ? 2 : 1)); }
std::int32_t PageColumns(TtySize size) { return std::max(1, size.columns - 2 * Margin(size)); }

std::string DrawFrame(const Frame& frame, TtySize size) {
  std::string out = "\x1B[H";
  // A terminal too low for every part keeps the page and the bottom line.
  bool caption = size.rows >= 3;
  bool keys = size.rows >= 4;
  std::int32_t rows = std::max(0, size.rows - 1 - (caption ? 1 : 0) - (keys ? 1 : 0));
  // A null flow counts as no lines, which keeps the loop below from reading it.
  std::int32_t total = frame.flow != nullptr ? static_cast<std::int32_t>(frame.flow->lines.size()) : 0;

  if (caption) {
    // Where the page stands: all of it on show, or how far down.
    std::string where;
    if (frame.overlay.empty() && total > rows) {
      if (frame.top == 0) {
        where = "top";
      } else if (frame.top + rows >= total) {
        where = "end";
      } else {
        where = std::to_string((frame.top + rows) * 100 / total) + "%";
      }
    }
    // The 2 are the leading space and a last column left blank: at 80 columns "50%" leaves the
    // caption 75.
    std::int32_t captionRoom = size.columns - static_cast<std::int32_t>(where.size()) - 2;
    out += std::string(kBold) + " " + Pad(frame.caption, captionRoom) + kReset + Fit(where, size.columns - 1) +
           kClearToEnd + "\r\n";
  }
  for (std::int32_t r = 0; r < rows; ++r) {
    if (!frame.overlay.empty()) {
      if (r < static_cast<std::int32_t>(frame.overlay.size()))
        out += std::string(static_cast<std::size_t>(Margin(size)), ' ') + Fit(frame.overlay[r], PageColumns(size));
    } else if (frame.top + r < total) {
      out += DrawLine(frame.flow->lines[static_cast<std::size_t>(frame.top + r)], size);
    }
    out += std::string(kClearToEnd) + "\r\n";
  }
  if (keys) out += std::string(kDim) + " " + Fit(frame.keys, size.columns - 1) + kReset + kClearToEnd + "\r\n";

  // No line break follows the bottom line, as it would scroll the screen.
  std::int32_t room = size.columns - 1;
  // The end is fitted first, so the status gives way to it.
  std::string end = Fit(frame.statusEnd, room);
  std::string status = Fit(frame.status, room - static_cast<std::int32_t>(end.size())) + end;
  if (frame.statusStands) {
    out += std::string(kReverse) + " " + Pad(status, room) + kReset;
  } else {
    out += " " + status + kClearToEnd;
  }
  if (frame.cursor) {
    // Columns count from 1 and a space leads the line: a status of 5 characters fills columns 2 to
    // 6, and the cursor stands at 7.
    std::int32_t column = std::min<std::int32_t>(static_cast<std::int32_t>(status.size()) + 2, size.columns);
    out += "\x1B[" + std::to_string(size.rows) + ";" + std::to_string(column) + "H\x1B[?25h";
  } else {
    out += "\x1B[?25l";
  }
  return out;
}

}  // namespace qv::runner
