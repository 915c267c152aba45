// Everything the interpreter keeps for one run, on top of the page view it
// fills: the scanner, the hotwords a page registers, the random generator,
// the variable store, the Next and Prev targets a page offers, the paragraph
// being scanned and the sound switch. Every function of script/ works on
// it; the shell builds on it and carries out the moves it asks for.
#pragma once

#include <cstdint>

#include "page/page_view.h"
#include "script/hotwords.h"
#include "script/scanner.h"
#include "script/variables.h"

namespace qv {

enum class TargetKind : std::uint8_t { None = 0, Paragraph = 1, BuiltInPage = 2 };

struct Target {
  TargetKind kind = TargetKind::None;
  std::int16_t value = 0;  // Paragraph: the written number (one less); BuiltInPage: the page number
};

// Where the bar's Next and Prev lead from the page being built: set while it
// is built, cleared by the next rebuild, read by the shell.
struct PageTargets {
  Target next;
  Target prev;
};

struct PageBuild : PageView {
  // Installs every command handler; touches no platform operation.
  PageBuild(const Book& book, Platform& platform);

  Scanner scanner;
  Hotwords hotwords;
  RandomGenerator random;
  VariableStore variables;
  PageTargets targets;
  std::int16_t paragraph = 0;    // whose text the scanner reads: restart points record it
  std::uint8_t soundSwitch = 0;  // 1: the book's sounds play (kept in the state file)
};

void SetNextTarget(PageBuild& b, TargetKind kind, std::int16_t value);
void SetPrevTarget(PageBuild& b, TargetKind kind, std::int16_t value);
void ClearTargets(PageBuild& b);

}  // namespace qv
