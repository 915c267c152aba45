// Painting: the surfaces (the main window's paint and owner-drawn buttons),
// fonts and text measurement, bitmap resources, and the vertical scroll bar.
#include "platform/win32/win32_platform.h"

namespace qv::win32 {

namespace {

RECT ToNative(Rect r) { return {r.left, r.top, r.right, r.bottom}; }

// Selects a font into a device context for one drawing or measurement and
// puts the previous one back.
class FontSelection {
 public:
  FontSelection(HDC dc, HFONT font) : dc_(dc), old_(font != nullptr ? SelectObject(dc, font) : nullptr) {}
  ~FontSelection() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

// --- surfaces ---

Surface Win32Platform::pushSurface(HDC dc, bool painting) {
  if (surfaceCount_ == kSurfaceDepth || dc == nullptr) return 0;
  SurfaceSlot& slot = surfaces_[surfaceCount_];
  slot.dc = dc;
  slot.painting = painting;
  return ++surfaceCount_;
}

HDC Win32Platform::surfaceDc(Surface surface) {
  if (surface < 1 || surface > surfaceCount_) return nullptr;
  return surfaces_[surface - 1].dc;
}

Surface Win32Platform::beginPaint() {
  if (window_ == nullptr || surfaceCount_ == kSurfaceDepth) return 0;
  ++paintCount_;
  SurfaceSlot& slot = surfaces_[surfaceCount_];
  HDC dc = BeginPaint(window_, &slot.paint);
  return pushSurface(dc, true);
}

void Win32Platform::endPaint(Surface surface) {
  // Surfaces end in the order they began; only the newest can end.
  if (surface != surfaceCount_ || surface < 1) return;
  SurfaceSlot& slot = surfaces_[surface - 1];
  if (slot.painting) EndPaint(window_, &slot.paint);
  slot = SurfaceSlot{};
  --surfaceCount_;
}

void Win32Platform::drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                             std::uint32_t flags) {
  HDC dc = surfaceDc(surface);
  if (dc == nullptr || n < 0) return;
  HFONT* f = fonts_.find(font);
  FontSelection selection(dc, f != nullptr ? *f : nullptr);
  RECT r = ToNative(rect);
  DrawTextA(dc, text, n, &r, flags);
}

void Win32Platform::invertRect(Surface surface, Rect rect) {
  HDC dc = surfaceDc(surface);
  RECT r = ToNative(rect);
  if (dc != nullptr) InvertRect(dc, &r);
}

void Win32Platform::drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) {
  HDC dc = surfaceDc(surface);
  HBITMAP* b = bitmaps_.find(bitmap);
  if (dc == nullptr || b == nullptr) return;
  BITMAP info{};
  if (GetObjectA(*b, sizeof info, &info) == 0) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, *b);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// --- fonts and text ---

std::int32_t Win32Platform::screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

std::int32_t Win32Platform::logPixelsY() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return 96;
  int pixels = GetDeviceCaps(dc, LOGPIXELSY);
  DeleteDC(dc);
  return pixels;
}

FontHandle Win32Platform::createFont(std::int32_t weight, std::int32_t height) {
  // Everything but weight and height from the stock proportional font.
  LOGFONTA description{};
  if (GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof description, &description) == 0) return 0;
  description.lfWeight = weight;
  description.lfHeight = height;
  HFONT font = CreateFontIndirectA(&description);
  if (font == nullptr) return 0;
  return fonts_.adopt(font, DeleteObject);
}

void Win32Platform::deleteFont(FontHandle font) { fonts_.release(font, DeleteObject); }

TextMetrics Win32Platform::defaultFontMetrics() {
  // The window's own device context with no font chosen: its default font.
  TEXTMETRICA metrics{};
  HDC dc = GetDC(window_);
  if (dc == nullptr) return {};
  GetTextMetricsA(dc, &metrics);
  ReleaseDC(window_, dc);
  return {metrics.tmHeight, metrics.tmAveCharWidth};
}

// One memory context of the screen for every measurement: text extents do
// not depend on which screen-compatible context measures them.
HDC Win32Platform::measuringDc() {
  if (measuringDc_ == nullptr) measuringDc_ = CreateCompatibleDC(nullptr);
  return measuringDc_;
}

Size Win32Platform::measureText(FontHandle font, const char* text, std::int32_t n) {
  HDC dc = measuringDc();
  if (dc == nullptr || n < 0) return {};
  HFONT* f = fonts_.find(font);
  FontSelection selection(dc, f != nullptr ? *f : nullptr);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, n, &size);
  return {size.cx, size.cy};
}

// --- bitmaps ---

BitmapHandle Win32Platform::loadBitmap(std::int32_t resourceId) {
  if (resourceId <= 0 || resourceId > 0xFFFF) return 0;
  HBITMAP bitmap = LoadBitmapA(instance_, MAKEINTRESOURCEA(resourceId));
  if (bitmap == nullptr) return 0;
  return bitmaps_.adopt(bitmap, DeleteObject);
}

bool Win32Platform::bitmapSize(BitmapHandle bitmap, Size* size) {
  HBITMAP* b = bitmaps_.find(bitmap);
  BITMAP info{};
  if (b == nullptr || GetObjectA(*b, sizeof info, &info) == 0) return false;
  *size = {info.bmWidth, info.bmHeight};
  return true;
}

void Win32Platform::deleteBitmap(BitmapHandle bitmap) { bitmaps_.release(bitmap, DeleteObject); }

// --- the scroll bar ---

void Win32Platform::setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool redraw) {
  if (window_ == nullptr) return;
  SCROLLINFO native{};
  native.cbSize = sizeof native;
  native.fMask = mask;  // the core's mask bits are the SIF_ values
  native.nMin = info.min;
  native.nMax = info.max;
  native.nPage = info.page < 0 ? 0 : static_cast<UINT>(info.page);
  native.nPos = info.pos;
  SetScrollInfo(window_, SB_VERT, &native, redraw);
}

ScrollInfo Win32Platform::scrollInfo() {
  SCROLLINFO native{};
  native.cbSize = sizeof native;
  native.fMask = SIF_ALL;
  if (window_ == nullptr || !GetScrollInfo(window_, SB_VERT, &native)) return {};
  return {native.nMin, native.nMax, static_cast<std::int32_t>(native.nPage), native.nPos, native.nTrackPos};
}

void Win32Platform::scrollWindow(std::int32_t dy, Rect area) {
  if (window_ == nullptr) return;
  RECT r = ToNative(area);
  ScrollWindowEx(window_, 0, dy, &r, &r, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

}  // namespace qv::win32
