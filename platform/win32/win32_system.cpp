// KERNEL32 and WINMM: the state file (its exclusive open is the lock that
// keeps a second copy out), the running copy brought forward, the book's
// sounds, the tick count and the system's version.
#include "platform/win32/win32_platform.h"

#include <mmsystem.h>

namespace qv::win32 {

// --- the state file ---

bool Win32Platform::fileExists(const char* name) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(name, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

FileHandle Win32Platform::openExclusive(const char* name, bool createNew) {
  // Share mode 0: no other opener, in this process or another, while it is open.
  HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, createNew ? CREATE_NEW : OPEN_EXISTING,
                            FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  return files_.adopt(file, CloseHandle);
}

std::int32_t Win32Platform::readFile(FileHandle file, std::uint8_t* buf, std::int32_t n) {
  HANDLE* f = files_.find(file);
  if (f == nullptr || n <= 0) return 0;
  std::int32_t total = 0;
  while (total < n) {
    DWORD got = 0;
    if (!ReadFile(*f, buf + total, static_cast<DWORD>(n - total), &got, nullptr) || got == 0) break;
    total += static_cast<std::int32_t>(got);
  }
  return total;
}

bool Win32Platform::seekToStart(FileHandle file) {
  HANDLE* f = files_.find(file);
  return f != nullptr && SetFilePointer(*f, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

bool Win32Platform::writeFile(FileHandle file, const std::uint8_t* buf, std::int32_t n) {
  HANDLE* f = files_.find(file);
  if (f == nullptr || n < 0) return false;
  std::int32_t total = 0;
  while (total < n) {
    DWORD put = 0;
    if (!WriteFile(*f, buf + total, static_cast<DWORD>(n - total), &put, nullptr) || put == 0) return false;
    total += static_cast<std::int32_t>(put);
  }
  return true;
}

void Win32Platform::closeFile(FileHandle file) { files_.release(file, CloseHandle); }

bool Win32Platform::bringRunningCopyForward(const char* className) {
  HWND running = FindWindowA(className, nullptr);
  if (running == nullptr) return false;
  SetActiveWindow(running);
  InvalidateRect(running, nullptr, TRUE);
  UpdateWindow(running);
  SetWindowPos(running, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  return true;
}

// --- sounds ---

void Win32Platform::playSound(const char* name) {
  // Asynchronous, from this program's WAVE resources; it cuts off the sound
  // that is playing.
  PlaySoundA(name, instance_, SND_RESOURCE | SND_ASYNC);
}

void Win32Platform::stopSound() { PlaySoundA(nullptr, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT); }

// --- the system ---

std::uint32_t Win32Platform::tickCount() { return GetTickCount(); }

void Win32Platform::osVersion(std::int32_t* major, std::int32_t* minor) {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) {
    *major = 0;
    *minor = 0;
    return;
  }
  *major = static_cast<std::int32_t>(version.dwMajorVersion);
  *minor = static_cast<std::int32_t>(version.dwMinorVersion);
}

}  // namespace qv::win32
