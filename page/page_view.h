// Everything the page display keeps for one run: the page item list and its
// controls, the fonts and the layout cursor, the layout pass, the text
// area with its scrolling, and the control bar. Every function of page/
// works on it; the interpreter and the shell build on it.
#pragma once

#include "book/book.h"
#include "page/control_bar.h"
#include "page/fonts.h"
#include "page/layout.h"
#include "page/page.h"
#include "platform/platform.h"

namespace qv {

struct PageView {
  // Touches no platform operation.
  PageView(const Book& b, Platform& p) : book(b), platform(p) {}
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;

  const Book& book;
  Platform& platform;

  Page page;
  PageFonts fonts;
  Layout layout;
  View view;
  ControlBar bar;
};

}  // namespace qv
