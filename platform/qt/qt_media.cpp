// The book's bitmaps and sounds: embedded in the program for the carried
// book (bitmaps by numeric id, sounds by name, as Windows resources are), or
// read from the files a book loaded at run time names.
#include <QDir>
#include <QFile>

#include <cstring>

#include "book/book.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/sdl_sound.h"

namespace qv {

QString QtPlatform::mediaPath(const char* file) const {
  return QDir::cleanPath(QString::fromStdString(options_.mediaDir) + QLatin1Char('/') + QString::fromUtf8(file));
}

QImage QtPlatform::readBitmap(std::int32_t resourceId) const {
  const BitmapResource* resource = FindBitmap(book_, resourceId);
  if (!options_.mediaDir.empty() && resource != nullptr) return QImage(mediaPath(resource->file));
  // The embedded copies; for a book read at run time, the reader's own
  // bitmaps that its tables do not name.
  return QImage(QStringLiteral(":/bitmap/%1.bmp").arg(resourceId));
}

BitmapHandle QtPlatform::loadBitmap(std::int32_t resourceId) {
  // Every picture is loaded twice a paint: decode each file once.
  auto cached = imageCache_.find(resourceId);
  if (cached == imageCache_.end()) cached = imageCache_.emplace(resourceId, readBitmap(resourceId)).first;
  if (cached->second.isNull()) return 0;
  BitmapHandle handle = nextBitmap_++;
  bitmaps_[handle] = cached->second;
  return handle;
}

bool QtPlatform::bitmapSize(BitmapHandle bitmap, Size* size) {
  auto it = bitmaps_.find(bitmap);
  if (it == bitmaps_.end()) return false;
  *size = {it->second.width(), it->second.height()};
  return true;
}

void QtPlatform::deleteBitmap(BitmapHandle bitmap) { bitmaps_.erase(bitmap); }

QByteArray QtPlatform::readSound(const char* name) const {
  const SoundResource* resource = nullptr;
  for (std::int16_t i = 0; i < book_.soundCount; ++i)
    if (std::strcmp(book_.sounds[i].name, name) == 0) resource = &book_.sounds[i];
  QString path;
  if (!options_.mediaDir.empty()) {
    if (resource == nullptr) return {};
    path = mediaPath(resource->file);
  } else {
    path = QStringLiteral(":/sound/%1.wav").arg(QString::fromLatin1(name));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// A new sound stops the one playing, also when it cannot be played itself.
void QtPlatform::playSound(const char* name) { sound_->play(readSound(name)); }

void QtPlatform::stopSound() { sound_->stop(); }

}  // namespace qv
