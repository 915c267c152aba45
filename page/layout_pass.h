// The pieces of one layout pass that its files share: the pending line,
// line ends, and the item rules.
#pragma once

#include <cstdint>

#include "page/layout.h"
#include "page/page.h"
#include "platform/platform.h"

namespace qv {

struct PageView;

// --- the pending line (pending_line.cpp) ---

bool PendingLineFull(const Layout& layout);
// Free characters of the line text store, terminators included.
std::int32_t LineTextFree(const Layout& layout);
void AppendPendingEntry(PageView& pv, std::int32_t kind, std::int16_t argument, std::int32_t width);
// Copies the n characters into the line text store; the caller has checked
// that n + 1 of them fit.
void AppendPendingText(PageView& pv, const char* text, std::int32_t n, std::int32_t width);
// Draws the pending line at its alignment and empties it; y and the line
// height are left to the caller.
void FlushPendingLine(PageView& pv, Surface surface);
// Frees the pending line when it holds all it can: a flush-left line is
// drawn where it stands and goes on; a centred or flush-right line, which
// cannot be aligned before it is complete, ends here as a wrapped line.
void MakeRoomOnLine(PageView& pv, Surface surface);
// Draws what is pending, moves y down by step and starts a new line.
void EndLine(PageView& pv, Surface surface, std::int32_t step);

// --- text pieces (fit_text.cpp) ---

// The first characters of a word too wide for a whole line: as many as are
// narrower than room, at least one and fewer than available (unless that is
// one). Raises the current line height as FitText does.
FitResult CutOverlongWord(PageView& pv, FontHandle font, const char* text, std::int32_t available, std::int32_t room);
// The piece cut down to what the line text store can hold: after its last
// space within the store, or at the store's size.
FitResult CutForLineText(PageView& pv, FontHandle font, const char* text, std::int32_t length);

// --- item rules (layout_items.cpp) ---

void LayOutItem(PageView& pv, Surface surface, const PageItem& item);

}  // namespace qv
