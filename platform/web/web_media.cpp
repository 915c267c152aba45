// The book's bitmaps and sounds: carried in the page, bitmaps by numeric id
// and sounds by name, as Windows resources are.
#include <algorithm>

#include "platform/web/dom.h"
#include "platform/web/web_platform.h"

namespace qv::web {

WebPlatform::Bitmap* WebPlatform::findBitmap(BitmapHandle bitmap) {
  if (bitmap < 1 || bitmap > kBitmapCapacity || !bitmaps_[bitmap - 1].alive) return nullptr;
  return &bitmaps_[bitmap - 1];
}

BitmapHandle WebPlatform::loadBitmap(std::int32_t resourceId) {
  std::int32_t size[2] = {};
  if (qvw_bitmap_size(resourceId, size) == 0) return 0;
  auto free = std::find_if(std::begin(bitmaps_), std::end(bitmaps_), [](const Bitmap& b) { return !b.alive; });
  if (free == std::end(bitmaps_)) return 0;
  *free = {true, resourceId, {size[0], size[1]}};
  return static_cast<BitmapHandle>(free - std::begin(bitmaps_) + 1);
}

bool WebPlatform::bitmapSize(BitmapHandle bitmap, Size* size) {
  const Bitmap* b = findBitmap(bitmap);
  if (b == nullptr) return false;
  *size = b->size;
  return true;
}

void WebPlatform::deleteBitmap(BitmapHandle bitmap) {
  if (Bitmap* b = findBitmap(bitmap)) b->alive = false;
}

// A new sound stops the one playing, also when it cannot be played itself.
// Without an audio device, or before the browser lets the page play sound,
// nothing is heard and nothing waits.
void WebPlatform::playSound(const char* name) { qvw_play_sound(name != nullptr ? name : ""); }

void WebPlatform::stopSound() { qvw_stop_sound(); }

}  // namespace qv::web
