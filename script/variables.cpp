#include "script/variables.h"

#include <algorithm>

#include "book/book.h"
#include "shell/reader.h"

namespace qv {

VariableStore::VariableStore(const Book& book)
    : variableCount(book.variableCount),
      restartPointCount(book.restartPointCount),
      valueBytes(static_cast<size_t>(book.variableCount) * 2, 0),
      reached(static_cast<size_t>(book.restartPointCount), 0),
      restartParagraph(static_cast<size_t>(book.restartPointCount), 0),
      snapshots(static_cast<size_t>(book.restartPointCount) * static_cast<size_t>(book.variableCount) * 2, 0) {
  for (std::int16_t k = 0; k < book.restartPointCount; ++k) restartParagraph[k] = book.restartPoints[k].paragraph;
}

namespace {

bool ValidVariable(const Reader& r, std::int32_t v) { return v >= 0 && v < r.variables.variableCount; }
bool ValidPoint(const Reader& r, std::int32_t k) { return k >= 0 && k < r.variables.restartPointCount; }

std::uint8_t* Snapshot(Reader& r, std::int32_t k) {
  return r.variables.snapshots.data() + static_cast<size_t>(k) * static_cast<size_t>(r.variables.variableCount) * 2;
}

}  // namespace

std::int32_t GetVariableValue(const Reader& r, std::int32_t v) {
  if (!ValidVariable(r, v)) return 0;
  const std::uint8_t* bytes = &r.variables.valueBytes[static_cast<size_t>(v) * 2];
  if (r.book.variables[v].kind == kNumberVariable)
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
  return bytes[1];
}

void SetVariableValue(Reader& r, std::int32_t v, std::int32_t x) {
  if (!ValidVariable(r, v)) return;
  std::uint8_t* bytes = &r.variables.valueBytes[static_cast<size_t>(v) * 2];
  if (r.book.variables[v].kind == kNumberVariable) {
    bytes[0] = static_cast<std::uint8_t>(x & 0xFF);
    bytes[1] = static_cast<std::uint8_t>((x >> 8) & 0xFF);
  } else {
    bytes[1] = static_cast<std::uint8_t>(x & 0xFF);
  }
}

void SetHeldFlag(Reader& r, std::int32_t v, std::uint8_t f) {
  if (ValidVariable(r, v)) r.variables.valueBytes[static_cast<size_t>(v) * 2] = f;
}

std::uint8_t GetHeldFlag(const Reader& r, std::int32_t v) {
  return ValidVariable(r, v) ? r.variables.valueBytes[static_cast<size_t>(v) * 2] : 0;
}

void RecordRestartPoint(Reader& r, std::int32_t k) {
  if (!ValidPoint(r, k)) return;
  r.variables.reached[k] = 1;
  r.variables.restartParagraph[k] = static_cast<std::int16_t>(r.nav.current - 1);
  std::copy(r.variables.valueBytes.begin(), r.variables.valueBytes.end(), Snapshot(r, k));
}

void RestoreRestartPoint(Reader& r, std::int32_t k) {
  if (!ValidPoint(r, k)) return;
  const std::uint8_t* snapshot = Snapshot(r, k);
  std::copy(snapshot, snapshot + r.variables.valueBytes.size(), r.variables.valueBytes.begin());
}

void ResetVariables(Reader& r) { std::fill(r.variables.valueBytes.begin(), r.variables.valueBytes.end(), 0); }

void ClearRestartPoints(Reader& r) { std::fill(r.variables.reached.begin(), r.variables.reached.end(), 0); }

bool IsReached(const Reader& r, std::int32_t k) { return ValidPoint(r, k) && r.variables.reached[k] != 0; }

std::int16_t RestartParagraph(const Reader& r, std::int32_t k) {
  return ValidPoint(r, k) ? r.variables.restartParagraph[k] : 0;
}

}  // namespace qv
