/*
 * Copies a rectangle of the screen into an array of RGB pixels, which can then be written as a BMP
 * or searched with a caller's predicate. A successful capture has to come first, since it sets the
 * place, size and pixels the rest reads. Areas to inspect are screen coordinates, cut to the
 * captured rectangle.
 */
#include "platform/win32/smoke/screen_shot.h"

#include <algorithm>
#include <cstdio>

namespace qv::smoke {

bool ScreenShot::capture(RECT area) {
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT r{};
  if (!IntersectRect(&r, &area, &screen)) return false;
  where_ = r;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  // Rows of 32-bit pixels need no padding, so one index can run through the whole image below.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screenDc = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screenDc);
  HBITMAP section = CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = memory != nullptr && section != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(memory, section);
    ok = BitBlt(memory, 0, 0, width_, height_, screenDc, r.left, r.top, SRCCOPY) != 0;
    // GDI may still hold the copy in its batch; the section's memory is read directly next, so the
    // batch must be carried out first.
    GdiFlush();
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    const auto* quads = static_cast<const std::uint8_t*>(bits);
    for (std::size_t i = 0; i < pixels_.size(); ++i)
      pixels_[i] = {quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]};
    // A bitmap still selected into a device context cannot be deleted.
    SelectObject(memory, old);
  }
  if (section != nullptr) DeleteObject(section);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screenDc);
  return ok;
}

bool ScreenShot::saveBmp(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) return false;
  // BMP rows fill whole groups of four bytes: a width of 5 needs 15 bytes and gets (15 + 3) / 4 *
  // 4 = 16.
  std::int32_t rowBytes = (3 * width_ + 3) / 4 * 4;
  std::int32_t imageBytes = rowBytes * height_;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(imageBytes);
  header.biSize = sizeof header;
  header.biWidth = width_;
  header.biHeight = height_;  // bottom-up rows, as BMP files keep them
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(imageBytes);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&header, sizeof header, 1, out);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
  for (std::int32_t y = height_ - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < width_; ++x) {
      const Pixel& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
      row[static_cast<std::size_t>(3 * x)] = p.b;
      row[static_cast<std::size_t>(3 * x + 1)] = p.g;
      row[static_cast<std::size_t>(3 * x + 2)] = p.r;
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0;
}

// No overlap gives an empty rectangle, so count and pixelsIn both return 0.
RECT ScreenShot::clip(RECT area) const {
  RECT r{};
  if (!IntersectRect(&r, &area, &where_)) return RECT{};
  return r;
}

std::int32_t ScreenShot::count(RECT area, const std::function<bool(Pixel)>& match) const {
  RECT r = clip(area);
  std::int32_t n = 0;
  // With the shot's corner at (100, 50) and a width of 200, screen point (103, 52) is pixel 2 *
  // 200 + 3 = 403.
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x)
      if (match(pixels_[static_cast<std::size_t>((y - where_.top) * width_ + (x - where_.left))])) ++n;
  return n;
}

std::int32_t ScreenShot::pixelsIn(RECT area) const {
  RECT r = clip(area);
  return (r.right - r.left) * (r.bottom - r.top);
}

}  // namespace qv::smoke
