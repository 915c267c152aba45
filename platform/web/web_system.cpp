// The clock, the browser's version and the state file, kept in the
// browser's storage under a key of the book's own and held by one page at a
// time.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "platform/web/dom.h"
#include "platform/web/web_platform.h"

namespace qv::web {

// Milliseconds since the page was opened, as GetTickCount since the
// machine started; a fixed value when the page was opened with a seed.
std::uint32_t WebPlatform::tickCount() { return qvw_tick_count(); }

// The browser's own version (Chromium 124.0 gives 124.0): the page runs on
// the browser, whatever the system under it.
void WebPlatform::osVersion(std::int32_t* major, std::int32_t* minor) {
  std::int32_t version[2] = {};
  qvw_browser_version(version);
  *major = version[0];
  *minor = version[1];
}

// Every book has its own: a page of another book from the same place (all
// files opened from disk share one storage) keeps its own state.
void WebPlatform::storageKey(const char* name, char* key) const {
  std::snprintf(key, kStorageKeySize, "gamebook-reader:%s:%s", book_.header.title, name);
}

WebPlatform::File* WebPlatform::findFile(FileHandle file) {
  if (file < 1 || file > kFileCapacity || !files_[file - 1].open) return nullptr;
  return &files_[file - 1];
}

bool WebPlatform::fileExists(const char* name) {
  char key[kStorageKeySize];
  storageKey(name, key);
  return qvw_storage_length(key) >= 0;
}

// The lock stands for the exclusive open: a second page of the same book
// (another tab, another window) cannot take it while this one holds it.
FileHandle WebPlatform::openExclusive(const char* name, bool createNew) {
  auto free = std::find_if(std::begin(files_), std::end(files_), [](const File& f) { return !f.open; });
  if (free == std::end(files_)) return 0;
  File& file = *free;
  storageKey(name, file.key);
  if (qvw_lock(file.key) == 0) return 0;
  std::int32_t length = qvw_storage_length(file.key);
  // As CREATE_NEW and OPEN_EXISTING: the file must not, or must, be there.
  if ((length >= 0) == createNew) {
    qvw_unlock(file.key);
    return 0;
  }
  file.bytes.assign(static_cast<std::size_t>(std::max(length, 0)), 0);
  if (length > 0) qvw_storage_load(file.key, file.bytes.data(), length);
  file.stored = file.bytes;
  file.position = 0;
  file.open = true;
  // Made at once, empty, as CreateFileA makes it.
  if (createNew && qvw_storage_store(file.key, nullptr, 0) == 0) {
    file.open = false;
    qvw_unlock(file.key);
    return 0;
  }
  return static_cast<FileHandle>(free - std::begin(files_) + 1);
}

std::int32_t WebPlatform::readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  File* f = findFile(file);
  if (f == nullptr || n <= 0) return 0;
  auto available = static_cast<std::int32_t>(f->bytes.size()) - f->position;
  std::int32_t count = std::clamp(n, 0, std::max(available, 0));
  if (count > 0) std::memcpy(buf, f->bytes.data() + f->position, static_cast<std::size_t>(count));
  f->position += count;
  return count;
}

bool WebPlatform::seekToStart(FileHandle file) {
  File* f = findFile(file);
  if (f == nullptr) return false;
  f->position = 0;
  return true;
}

bool WebPlatform::storeFile(File& file) {
  if (file.stored == file.bytes) return true;
  if (qvw_storage_store(file.key, file.bytes.data(), static_cast<std::int32_t>(file.bytes.size())) == 0) return false;
  file.stored = file.bytes;
  return true;
}

// Stored at once: a page can be closed at any moment without a word.
bool WebPlatform::writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  File* f = findFile(file);
  if (f == nullptr || n < 0) return false;
  auto end = static_cast<std::size_t>(f->position) + static_cast<std::size_t>(n);
  if (end > f->bytes.size()) f->bytes.resize(end);
  if (n > 0) std::memcpy(f->bytes.data() + f->position, buf, static_cast<std::size_t>(n));
  f->position += n;
  return storeFile(*f);
}

void WebPlatform::closeFile(FileHandle file) {
  File* f = findFile(file);
  if (f == nullptr || keepFilesOpen_) return;
  f->open = false;
  qvw_unlock(f->key);
}

// A page cannot bring another tab or window to the front: the second page
// says so itself.
bool WebPlatform::bringRunningCopyForward(const char*) { return false; }

}  // namespace qv::web
