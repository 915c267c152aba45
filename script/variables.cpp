/*
 * Keeps all variable values in one flat byte array and, for each restart point, a full copy of
 * that array, so recording and restoring are plain copies. The constructor sizes the arrays from
 * the book, and the offsets rely on those sizes staying fixed. Recording a point sets its flag,
 * paragraph and snapshot together; restoring one brings back only the values.
 */
#include "script/variables.h"

#include <algorithm>

#include "book/book.h"
#include "script/page_build.h"

namespace qv {

VariableStore::VariableStore(const Book& book)
    : variableCount(book.variableCount),
      restartPointCount(book.restartPointCount),
      valueBytes(static_cast<size_t>(book.variableCount) * 2, 0),
      reached(static_cast<size_t>(book.restartPointCount), 0),
      restartParagraph(static_cast<size_t>(book.restartPointCount), 0),
      snapshots(static_cast<size_t>(book.restartPointCount) * static_cast<size_t>(book.variableCount) * 2, 0) {
  // Until a point is recorded, its paragraph is the one the book gives.
  for (std::int16_t k = 0; k < book.restartPointCount; ++k) restartParagraph[k] = book.restartPoints[k].paragraph;
}

namespace {

bool ValidVariable(const PageBuild& b, std::int32_t v) { return v >= 0 && v < b.variables.variableCount; }
bool ValidPoint(const PageBuild& b, std::int32_t k) { return k >= 0 && k < b.variables.restartPointCount; }

// Snapshots lie end to end: with 10 variables, point 3 starts at byte 60. The caller checks k
// first.
std::uint8_t* Snapshot(PageBuild& b, std::int32_t k) {
  return b.variables.snapshots.data() + static_cast<size_t>(k) * static_cast<size_t>(b.variables.variableCount) * 2;
}

}  // namespace

std::int32_t GetVariableValue(const PageBuild& b, std::int32_t v) {
  if (!ValidVariable(b, v)) return 0;
  const std::uint8_t* bytes = &b.variables.valueBytes[static_cast<size_t>(v) * 2];
  // The cast to 16 signed bits restores the sign: bytes FF FF read as -1, not 65535.
  if (b.book.variables[v].kind == kNumberVariable)
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
  return bytes[1];
}

void SetVariableValue(PageBuild& b, std::int32_t v, std::int32_t x) {
  if (!ValidVariable(b, v)) return;
  std::uint8_t* bytes = &b.variables.valueBytes[static_cast<size_t>(v) * 2];
  if (b.book.variables[v].kind == kNumberVariable) {
    bytes[0] = static_cast<std::uint8_t>(x & 0xFF);
    bytes[1] = static_cast<std::uint8_t>((x >> 8) & 0xFF);
  } else {
    // Only the low 8 bits are kept, so 300 is stored as 44; bytes[0], the held flag, stays as it
    // was.
    bytes[1] = static_cast<std::uint8_t>(x & 0xFF);
  }
}

void SetHeldFlag(PageBuild& b, std::int32_t v, std::uint8_t f) {
  if (ValidVariable(b, v)) b.variables.valueBytes[static_cast<size_t>(v) * 2] = f;
}

std::uint8_t GetHeldFlag(const PageBuild& b, std::int32_t v) {
  return ValidVariable(b, v) ? b.variables.valueBytes[static_cast<size_t>(v) * 2] : 0;
}

void RecordRestartPoint(PageBuild& b, std::int32_t k) {
  if (!ValidPoint(b, k)) return;
  b.variables.reached[k] = 1;
  b.variables.restartParagraph[k] = static_cast<std::int16_t>(WrittenOfParagraph(b.paragraph));
  std::copy(b.variables.valueBytes.begin(), b.variables.valueBytes.end(), Snapshot(b, k));
}

void RestoreRestartPoint(PageBuild& b, std::int32_t k) {
  if (!ValidPoint(b, k)) return;
  const std::uint8_t* snapshot = Snapshot(b, k);
  // Does not look at the reached flag: a point never recorded has a snapshot of zeros.
  std::copy(snapshot, snapshot + b.variables.valueBytes.size(), b.variables.valueBytes.begin());
}

// Clears the held flags too, since they share these bytes.
void ResetVariables(PageBuild& b) { std::fill(b.variables.valueBytes.begin(), b.variables.valueBytes.end(), 0); }

// Snapshots and paragraphs keep their last contents.
void ClearRestartPoints(PageBuild& b) { std::fill(b.variables.reached.begin(), b.variables.reached.end(), 0); }

bool IsReached(const PageBuild& b, std::int32_t k) { return ValidPoint(b, k) && b.variables.reached[k] != 0; }

std::int16_t RestartParagraph(const PageBuild& b, std::int32_t k) {
  return ValidPoint(b, k) ? b.variables.restartParagraph[k] : 0;
}

}  // namespace qv
