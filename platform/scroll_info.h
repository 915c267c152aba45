// The scroll bar's rule, as Windows keeps it: its position stays between min
// and max - page + 1. Shared by the backends that keep the bar themselves.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

// The highest position the bar can take: max - page + 1, never below min.
inline std::int32_t HighestScrollPos(const ScrollInfo& bar) {
  std::int32_t span = bar.page > 0 ? bar.page - 1 : 0;
  std::int32_t highest = bar.max - span;
  return highest < bar.min ? bar.min : highest;
}

// Sets what mask names of the bar and keeps its position in range.
inline void ApplyScrollInfo(ScrollInfo& bar, std::uint32_t mask, const ScrollInfo& info) {
  if (mask & scrollmask::kRange) {
    bar.min = info.min;
    bar.max = info.max;
  }
  if (mask & scrollmask::kPage) bar.page = info.page < 0 ? 0 : info.page;
  if (mask & scrollmask::kPos) bar.pos = info.pos;
  std::int32_t highest = HighestScrollPos(bar);
  if (bar.pos > highest) bar.pos = highest;
  if (bar.pos < bar.min) bar.pos = bar.min;
}

}  // namespace qv
