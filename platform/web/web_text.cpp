// The screen, the page fonts and text measurement.
#include <algorithm>

#include "platform/web/dom.h"
#include "platform/web/web_platform.h"

namespace qv::web {

namespace {

// CSS pixels are 1/96 inch, whatever the device's own pixels are.
constexpr std::int32_t kCssPixelsPerInch = 96;
// The page carries DejaVu Sans in its regular and bold faces only, as the
// desktop reader draws it: a weight below bold takes the regular face, as
// Windows drew its stock font, which had no light face either.
constexpr std::int32_t kBoldFrom = 600;
constexpr std::int32_t kDefaultPixels = 14;  // the window's default font

std::int32_t FaceWeight(std::int32_t weight) { return weight >= kBoldFrom ? 700 : 400; }

}  // namespace

// The viewport is the screen the window is sized for.
std::int32_t WebPlatform::screenHeight() { return qvw_viewport_height(); }

std::int32_t WebPlatform::logPixelsY() { return kCssPixelsPerInch; }

WebPlatform::Font* WebPlatform::findFont(FontHandle font) {
  if (font < 1 || font > kFontCapacity || !fonts_[font - 1].alive) return nullptr;
  return &fonts_[font - 1];
}

FontHandle WebPlatform::createFont(std::int32_t weight, std::int32_t height) {
  auto free = std::find_if(std::begin(fonts_), std::end(fonts_), [](const Font& f) { return !f.alive; });
  if (free == std::end(fonts_)) return 0;
  auto handle = static_cast<FontHandle>(free - std::begin(fonts_) + 1);
  std::int32_t pixels = kDefaultPixels;
  if (height < 0) {
    pixels = -height;  // the character height: the em
  } else if (height > 0) {
    // A cell height: the em that gives a line of that height.
    qvw_create_font(handle, FaceWeight(weight), height);
    std::int32_t cell = qvw_font_height(handle);
    pixels = cell > 0 ? std::max(1, height * height / cell) : height;
  }
  qvw_create_font(handle, FaceWeight(weight), pixels);
  free->alive = true;
  free->height = qvw_font_height(handle);
  return handle;
}

void WebPlatform::deleteFont(FontHandle font) {
  if (Font* f = findFont(font)) {
    f->alive = false;
    qvw_delete_font(font);
  }
}

TextMetrics WebPlatform::defaultFontMetrics() {
  std::int32_t metrics[2] = {};
  qvw_default_font_metrics(metrics);
  return {metrics[0], metrics[1]};
}

// Measured by the browser in the font the page draws with: a piece of text
// is as wide on the page as the layout took it to be.
Size WebPlatform::measureText(FontHandle font, const char* text, std::int32_t n) {
  const Font* f = findFont(font);
  std::int32_t height = f != nullptr ? f->height : defaultFontMetrics().height;
  if (text == nullptr || n <= 0) return {0, height};
  return {qvw_measure_text(f != nullptr ? font : 0, text, n), height};
}

}  // namespace qv::web
