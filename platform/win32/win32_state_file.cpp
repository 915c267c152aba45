// The state file on KERNEL32. A second copy is kept out by a lock file
// beside it, open with no sharing for the whole run (and deleted when it
// closes, also when the process dies). A save never writes into the state
// file: the new contents go to a hidden file beside it, written through to
// the disk, and MoveFileEx puts that file in the state file's place, so that
// a crash or a power loss leaves the old image or the new one.
#include <cstdio>
#include <cstring>

#include "platform/win32/win32_platform.h"

namespace qv::win32 {

namespace {

constexpr DWORD kCopyBlock = 64 * 1024;
constexpr int kDiscardedCopies = 99;

// A name beside name: its directory, a dot, its own file name and the
// suffix; false when that does not fit in MAX_PATH.
bool HiddenBeside(const char* name, const char* suffix, char (&out)[MAX_PATH]) {
  const char* file = name;
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/') file = p + 1;
  int written = std::snprintf(out, sizeof out, "%.*s.%s%s", static_cast<int>(file - name), name, file, suffix);
  return written > 0 && written < static_cast<int>(sizeof out);
}

bool WriteAll(HANDLE to, const std::uint8_t* buf, DWORD n) {
  DWORD total = 0;
  while (total < n) {
    DWORD put = 0;
    if (!WriteFile(to, buf + total, n - total, &put, nullptr) || put == 0) return false;
    total += put;
  }
  return true;
}

// What from holds from offset on, to the end of to.
bool CopyFrom(HANDLE from, LONG offset, HANDLE to) {
  if (SetFilePointer(from, offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  static std::uint8_t block[kCopyBlock];  // used at start-up and exit only, one copy at a time
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from, block, sizeof block, &got, nullptr)) return false;
    if (got == 0) return true;
    if (!WriteAll(to, block, got)) return false;
  }
}

void Close(HANDLE& handle) {
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

}  // namespace

// The system's words for the last error, after what (when there is one).
bool Win32Platform::failFile(const char* what) {
  DWORD code = GetLastError();
  char text[128] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  std::size_t end = std::strlen(text);
  while (end > 0 && std::strchr("\r\n. ", text[end - 1]) != nullptr) text[--end] = '\0';
  const char* between = *what != '\0' && *text != '\0' ? ": " : "";
  std::snprintf(fileProblem_, sizeof fileProblem_, "%s%s%s", what, between, text);
  return false;
}

bool Win32Platform::fileExists(const char* name) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(name, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

FileHandle Win32Platform::openExclusive(const char* name, bool createNew) {
  StateFile entry;
  char lockName[MAX_PATH];
  if (std::snprintf(entry.name, sizeof entry.name, "%s", name) >= static_cast<int>(sizeof entry.name) ||
      !HiddenBeside(name, ".lock", lockName)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    failFile("");
    return 0;
  }
  // Taken before the state file is looked at: creation cannot race, and
  // the lock outlasts the file's replacement at the save.
  entry.lock = CreateFileA(lockName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (entry.lock == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_SHARING_VIOLATION)
      std::snprintf(fileProblem_, sizeof fileProblem_, "held by another copy of the reader");
    else
      failFile("the lock file");
    return 0;
  }
  // A link in the state file's place would have the save write where it points.
  DWORD attributes = GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    std::snprintf(fileProblem_, sizeof fileProblem_, "a link, not a file");
    Close(entry.lock);
    return 0;
  }
  // Share mode 0: no other opener, in this process or another, while it is open.
  entry.file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, createNew ? CREATE_NEW : OPEN_EXISTING,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (entry.file == INVALID_HANDLE_VALUE) {
    failFile("");
    Close(entry.lock);
    return 0;
  }
  fileProblem_[0] = '\0';
  FileHandle handle = files_.add(entry);
  if (handle == 0) {
    Close(entry.file);
    Close(entry.lock);
  }
  return handle;
}

std::int32_t Win32Platform::readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  StateFile* f = files_.find(file);
  if (f == nullptr || f->file == INVALID_HANDLE_VALUE || n <= 0) return 0;
  std::int32_t total = 0;
  while (total < n) {
    DWORD got = 0;
    if (!ReadFile(f->file, buf + total, static_cast<DWORD>(n - total), &got, nullptr) || got == 0) break;
    total += static_cast<std::int32_t>(got);
  }
  return total;
}

bool Win32Platform::seekToStart(FileHandle file) {
  StateFile* f = files_.find(file);
  if (f == nullptr || f->file == INVALID_HANDLE_VALUE) return false;
  return SetFilePointer(f->file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER || failFile("");
}

bool Win32Platform::writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  StateFile* f = files_.find(file);
  if (f == nullptr || f->file == INVALID_HANDLE_VALUE || n < 0) return false;
  char copyName[MAX_PATH];
  if (!HiddenBeside(f->name, ".new", copyName)) return false;
  // The lock is held: a copy left by a reader that died while it saved is simply replaced.
  HANDLE copy = CreateFileA(copyName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (copy == INVALID_HANDLE_VALUE) return failFile("");
  // The image, whatever the file holds past it, and all of it on the disk.
  bool written = WriteAll(copy, buf, static_cast<DWORD>(n)) && CopyFrom(f->file, n, copy) && FlushFileBuffers(copy);
  if (!written) failFile("");
  CloseHandle(copy);
  if (!written) {
    DeleteFileA(copyName);
    return false;
  }
  // The file cannot be replaced while it is open; the lock keeps others out meanwhile.
  Close(f->file);
  if (!MoveFileExA(copyName, f->name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) &&
      !ReplaceFileA(f->name, copyName, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    failFile("");
    DeleteFileA(copyName);
    return false;
  }
  // The copy was made hidden; the state file stays so whichever call moved it.
  DWORD attributes = GetFileAttributesA(f->name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) == 0)
    SetFileAttributesA(f->name, attributes | FILE_ATTRIBUTE_HIDDEN);
  fileProblem_[0] = '\0';
  return true;
}

void Win32Platform::keepDiscardedCopy(FileHandle file) {
  StateFile* f = files_.find(file);
  if (f == nullptr || f->file == INVALID_HANDLE_VALUE) return;
  for (int n = 1; n <= kDiscardedCopies; ++n) {
    char name[MAX_PATH];
    int written = n == 1 ? std::snprintf(name, sizeof name, "%s.discarded", f->name)
                         : std::snprintf(name, sizeof name, "%s.discarded-%d", f->name, n);
    if (written <= 0 || written >= static_cast<int>(sizeof name)) return;
    HANDLE copy = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return;
    }
    bool copied = CopyFrom(f->file, 0, copy) && FlushFileBuffers(copy);
    CloseHandle(copy);
    if (!copied) DeleteFileA(name);
    return;
  }
}

void Win32Platform::closeFile(FileHandle file) {
  StateFile* f = files_.find(file);
  if (f == nullptr) return;
  Close(f->file);
  Close(f->lock);  // the lock file goes with it
  files_.remove(file);
}

}  // namespace qv::win32
