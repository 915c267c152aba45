#include "page/fonts.h"

#include "page/page_view.h"

namespace qv {

namespace {
constexpr std::int32_t kBoldWeight = 700;
constexpr std::int32_t kBodyWeight = 300;
constexpr std::int32_t kSmallScreenHeight = 600;
constexpr double kSmallScreenPoints = 10;
}  // namespace

void ChooseFontSize(PageFonts& fonts, std::int32_t screenHeight) {
  if (screenHeight < kSmallScreenHeight) fonts.fontSize = kSmallScreenPoints;
}

std::int32_t FontHeightFor(std::int32_t pixelsPerInch, double points) {
  // Negative: asks for that character height rather than that cell height.
  return -static_cast<std::int32_t>(pixelsPerInch * points * (1.0 / 72) + 0.5);
}

void CreatePageFonts(PageView& pv) {
  std::int32_t height = FontHeightFor(pv.platform.logPixelsY(), pv.fonts.fontSize);
  pv.fonts.bold = pv.platform.createFont(kBoldWeight, height);
  pv.fonts.body = pv.platform.createFont(kBodyWeight, height);
}

void DeletePageFonts(PageView& pv) {
  if (pv.fonts.body != 0) pv.platform.deleteFont(pv.fonts.body);
  if (pv.fonts.bold != 0) pv.platform.deleteFont(pv.fonts.bold);
  pv.fonts.body = 0;
  pv.fonts.bold = 0;
}

void MeasureTextMetrics(PageView& pv) {
  // The window's default font, not the page fonts: entry boxes, line steps
  // and tabs are sized from it.
  TextMetrics metrics = pv.platform.defaultFontMetrics();
  pv.fonts.baseLineHeight = metrics.height;
  pv.fonts.aveCharWidth = metrics.aveCharWidth;
  pv.fonts.tabWidth = 2 * metrics.aveCharWidth;
}

}  // namespace qv
