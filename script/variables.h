// The run-time store behind the game variables and restart points.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

struct Book;
struct PageBuild;

// Two value bytes per variable: held flag and value index, or the low and
// high byte of a number variable's 16-bit value. Sized from the book once.
struct VariableStore {
  explicit VariableStore(const Book& book);
  std::int16_t variableCount = 0;
  std::int16_t restartPointCount = 0;
  std::vector<std::uint8_t> valueBytes;         // 2 per variable
  std::vector<std::uint8_t> reached;            // per restart point
  std::vector<std::int16_t> restartParagraph;   // per restart point, written (ParagraphOfWritten)
  std::vector<std::uint8_t> snapshots;          // per restart point: 2 bytes per variable
};

// A variable or restart-point number outside its table reads as 0 and
// writes nothing.
std::int32_t GetVariableValue(const PageBuild& b, std::int32_t v);
void SetVariableValue(PageBuild& b, std::int32_t v, std::int32_t x);
void SetHeldFlag(PageBuild& b, std::int32_t v, std::uint8_t f);
std::uint8_t GetHeldFlag(const PageBuild& b, std::int32_t v);
void RecordRestartPoint(PageBuild& b, std::int32_t k);
void RestoreRestartPoint(PageBuild& b, std::int32_t k);
void ResetVariables(PageBuild& b);
void ClearRestartPoints(PageBuild& b);
bool IsReached(const PageBuild& b, std::int32_t k);
std::int16_t RestartParagraph(const PageBuild& b, std::int32_t k);  // written form

}  // namespace qv
