#include "page/fonts.h"

#include "shell/reader.h"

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

void CreatePageFonts(Reader& r) {
  std::int32_t height = FontHeightFor(r.platform.logPixelsY(), r.fonts.fontSize);
  r.fonts.bold = r.platform.createFont(kBoldWeight, height);
  r.fonts.body = r.platform.createFont(kBodyWeight, height);
}

void DeletePageFonts(Reader& r) {
  if (r.fonts.body != 0) r.platform.deleteFont(r.fonts.body);
  if (r.fonts.bold != 0) r.platform.deleteFont(r.fonts.bold);
  r.fonts.body = 0;
  r.fonts.bold = 0;
}

void MeasureTextMetrics(Reader& r) {
  // The window's default font, not the page fonts: entry boxes, line steps
  // and tabs are sized from it.
  TextMetrics metrics = r.platform.defaultFontMetrics();
  r.fonts.baseLineHeight = metrics.height;
  r.fonts.aveCharWidth = metrics.aveCharWidth;
  r.fonts.tabWidth = 2 * metrics.aveCharWidth;
}

}  // namespace qv
