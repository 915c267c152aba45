// The Windows reader: the carried book on the Win32 backend. It takes no
// arguments; the exit code is the run's (0, or 1 when the state file cannot
// be opened).
#include "book/data/carried_book.h"
#include "platform/win32/win32_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  qv::win32::Win32Platform platform(instance, showCommand);
  qv::Reader reader(qv::CarriedBook(), platform);
  return qv::RunReader(reader);
}
