// KERNEL32 and WINMM: the running copy brought forward, the book's sounds,
// the tick count and the system's version. The state file has a file of
// its own (win32_state_file.cpp).
#include "platform/win32/win32_platform.h"

#include <mmsystem.h>

namespace qv::win32 {

// --- the running copy ---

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
