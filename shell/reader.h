// Everything one run of the reader keeps: each part's state in its own
// struct, made once for the run. Tests and playthroughs make fresh ones.
#pragma once

#include "book/assembly.h"
#include "book/book.h"
#include "page/control_bar.h"
#include "page/fonts.h"
#include "page/layout.h"
#include "page/page.h"
#include "platform/platform.h"
#include "script/hotwords.h"
#include "script/scanner.h"
#include "script/variables.h"
#include "shell/builtin_pages.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/state_file.h"

namespace qv {

struct Reader {
  // Installs every command handler; touches no platform operation.
  Reader(const Book& book, Platform& platform);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  const Book& book;
  Platform& platform;

  TextBuffer text;
  Scanner scanner;
  Hotwords hotwords;
  RandomGenerator random;
  VariableStore variables;
  Page page;
  PageFonts fonts;
  Layout layout;
  View view;
  ControlBar bar;
  Navigation nav;
  StateImage state;
  PagesState pages;
  CommandsState commands;
  bool rebuilding = false;  // a rebuild is under way: a paint now must not start another
  bool paintSkipped = false;  // a paint arrived during the rebuild and drew nothing
};

}  // namespace qv
