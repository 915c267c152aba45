// Measuring text into pieces that fit a line.

#include <cstring>

#include "page/layout_pass.h"
#include "page/page_view.h"

namespace qv {

namespace {

void RaiseLineHeight(PageView& pv, std::int32_t height) {
  if (height > pv.fonts.lineHeight) pv.fonts.lineHeight = height;
}

}  // namespace

// Cut only after a space; every comparison strict, so a piece exactly as wide
// as the room does not fit.
FitResult FitText(PageView& pv, FontHandle font, const char* text, std::int32_t room) {
  // Measured at each space in turn, up to the first that does not fit: a run
  // is laid out a line at a time, and measuring all of it for every line
  // would cost the square of it.
  FitResult fit;
  std::int32_t height = 0;
  const char* word = text;
  for (const char* space; (space = std::strchr(word, ' ')) != nullptr; word = space + 1) {
    auto length = static_cast<std::int32_t>(space - text) + 1;
    Size extent = pv.platform.measureText(font, text, length);
    if (extent.cx >= room) {
      if (fit.length > 0) RaiseLineHeight(pv, height);
      return fit;
    }
    fit = {length, extent.cx};
    height = extent.cy;
  }
  // The last word, when no space ends it.
  if (*word != '\0') {
    auto length = static_cast<std::int32_t>(word - text) + static_cast<std::int32_t>(std::strlen(word));
    Size extent = pv.platform.measureText(font, text, length);
    if (extent.cx < room) {
      fit = {length, extent.cx};
      height = extent.cy;
    }
  }
  if (fit.length > 0) RaiseLineHeight(pv, height);
  return fit;
}

FitResult CutOverlongWord(PageView& pv, FontHandle font, const char* text, std::int32_t available, std::int32_t room) {
  Size extent = pv.platform.measureText(font, text, 1);
  FitResult fit{1, extent.cx};
  std::int32_t height = extent.cy;
  while (fit.length + 1 < available) {
    extent = pv.platform.measureText(font, text, fit.length + 1);
    if (extent.cx >= room) break;
    fit = {fit.length + 1, extent.cx};
    height = extent.cy;
  }
  RaiseLineHeight(pv, height);
  return fit;
}

FitResult CutForLineText(PageView& pv, FontHandle font, const char* text, std::int32_t length) {
  std::int32_t most = kLineTextSize - 1;
  if (length > most) length = most;
  std::int32_t cut = length;
  for (std::int32_t i = length - 1; i >= 0; --i) {
    if (text[i] == ' ') {
      cut = i + 1;
      break;
    }
  }
  Size extent = pv.platform.measureText(font, text, cut);
  return {cut, extent.cx};
}

}  // namespace qv
