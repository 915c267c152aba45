// The page the reader built, flowed into the lines of a terminal of a given
// width: the same page items the window lays out (text runs, breaks,
// alignment, highlight, the title, pictures and controls), in characters
// rather than pixels, with the choices numbered in reading order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/runner/screen.h"

namespace qv {

class HeadlessPlatform;
struct Reader;

namespace runner {

class PictureArtist;

enum class SpanStyle : std::uint8_t {
  Plain,
  Bold,    // highlighted text
  Key,     // a choice's number, or a key to press
  Dim,     // a control that cannot be used now
  Drawn,   // a row of a drawn picture, with its own escape sequences
};

struct FlowSpan {
  std::string text;
  std::int32_t width = 0;  // in columns
  SpanStyle style = SpanStyle::Plain;
};

struct FlowLine {
  std::int32_t indent = 0;  // columns before the first span
  std::vector<FlowSpan> spans;
  bool title = false;  // a line of the title band, shown light on dark across the width
};

// A choice as the terminal offers it: its number, the control, and what
// choosing it does (Choice::kind).
struct FlowChoice {
  Choice choice;           // number: 1, 2, ... in reading order
  std::int32_t line = 0;  // the flow line it stands on
};

struct PageFlow {
  std::vector<FlowLine> lines;
  std::vector<FlowChoice> choices;
  std::string text() const;  // every line as plain text, for tests and for seeing a change of page
};

// The keys of the bar's buttons, as the terminal takes them and as its help
// page shows the bar's images: "h" for ?, "r" for Rstrt, and so on.
const char* BarKey(int barSlot);

// Lays out the page at width columns (at least 1). Pictures are drawn by
// pictures where it can, else stand as "[picture: TEXT]".
PageFlow FlowPage(const Reader& reader, const HeadlessPlatform& platform, PictureArtist& pictures, std::int32_t width);

}  // namespace runner
}  // namespace qv
