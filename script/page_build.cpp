/*
 * Constructs the interpreter's state and records where Next and Prev lead; a later setter call
 * replaces an earlier one.
 */
#include "script/page_build.h"

#include "script/command_handlers.h"

namespace qv {

PageBuild::PageBuild(const Book& b, Platform& p) : PageView(b, p), variables(b) {
  InstallCommandHandlers(*this);
}

void SetNextTarget(PageBuild& b, TargetKind kind, std::int16_t value) { b.targets.next = {kind, value}; }

void SetPrevTarget(PageBuild& b, TargetKind kind, std::int16_t value) { b.targets.prev = {kind, value}; }

// Only the kinds are reset; the old values stay, so check kind first.
void ClearTargets(PageBuild& b) {
  b.targets.next.kind = TargetKind::None;
  b.targets.prev.kind = TargetKind::None;
}

}  // namespace qv
