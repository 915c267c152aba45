// The two page fonts, the text metrics of the window's default font, and
// the layout cursor.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

struct PageView;

inline constexpr std::int32_t kLeftMargin = 24;     // where the layout cursor starts each line
inline constexpr double kNormalPoints = 16;         // the page fonts' size, unless the screen is small
inline constexpr std::int32_t kFirstTabWidth = 10;  // until the first page measures the metrics

struct PageFonts {
  double fontSize = kNormalPoints;
  FontHandle bold = 0;   // weight 700
  FontHandle body = 0;   // weight 300
  std::int32_t baseLineHeight = 0;
  std::int32_t aveCharWidth = 0;
  std::int32_t tabWidth = kFirstTabWidth;
  std::int32_t cursorX = kLeftMargin;
  std::int32_t cursorY = 0;
  std::int32_t lineHeight = 0;  // current line height
};

void ChooseFontSize(PageFonts& fonts, std::int32_t screenHeight);
// -trunc(pixelsPerInch * points / 72 + 0.5)
std::int32_t FontHeightFor(std::int32_t pixelsPerInch, double points);
void CreatePageFonts(PageView& pv);
void DeletePageFonts(PageView& pv);
void MeasureTextMetrics(PageView& pv);

}  // namespace qv
