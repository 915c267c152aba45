#include <cstddef>

#include "book/book.h"
#include "shell/state_file.h"

namespace qv {

// 32 header bytes, a 20-byte slot per variable, a snapshot block of two bytes
// per variable for each restart point, a reached flag per point, and padding
// to a multiple of 4 (141 variables and 19 points give 8,232 bytes).
StateLayout StateLayoutFor(const Book& book) {
  StateLayout layout;
  std::int32_t variables = book.variableCount;
  std::int32_t points = book.restartPointCount;
  layout.variableSlots = kStateHeaderBytes;
  layout.snapshots = layout.variableSlots + kVariableSlotBytes * variables;
  layout.reachedFlags = layout.snapshots + 2 * variables * points;
  std::int32_t end = layout.reachedFlags + points;
  layout.size = (end + 3) / 4 * 4;
  return layout;
}

StateImage::StateImage(const Book& book) : layout(StateLayoutFor(book)), bytes(static_cast<std::size_t>(layout.size), 0) {}

}  // namespace qv
