// Everything one run of the reader keeps: the interpreter's state and the
// page view under it (script/page_build.h), and the shell's own parts, each
// in its own struct, made once for the run. Tests and playthroughs make
// fresh ones.
#pragma once

#include "book/assembly.h"
#include "book/book.h"
#include "platform/platform.h"
#include "script/page_build.h"
#include "shell/builtin_pages.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/page_cycle.h"
#include "shell/state_file.h"

namespace qv {

struct Reader : PageBuild {
  // Installs every command handler; touches no platform operation.
  Reader(const Book& book, Platform& platform);

  TextBuffer text;
  Navigation nav;
  StateImage state;
  PagesState pages;
  CommandsState commands;
  PageCycle cycle;
};

}  // namespace qv
