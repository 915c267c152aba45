// Screenshots taken by the smoke test itself: the pixels of a screen
// rectangle, saved as a 24-bit BMP and inspected for what a page must show.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv::smoke {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0;
};

class ScreenShot {
 public:
  // The screen's pixels inside area (screen coordinates), clipped to the screen.
  bool capture(RECT area);
  bool saveBmp(const std::string& path) const;
  // How many pixels of the part of area (screen coordinates) inside the shot match.
  std::int32_t count(RECT area, const std::function<bool(Pixel)>& match) const;
  std::int32_t pixelsIn(RECT area) const;

 private:
  RECT clip(RECT area) const;
  RECT where_{};
  std::int32_t width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;  // rows top to bottom
};

}  // namespace qv::smoke
