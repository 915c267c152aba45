// gamebook-reader-smoke.exe first|resume SHOT-DIRECTORY
//
// The reader on the Win32 backend, driven through its real window: the
// start in a fresh directory (first) and the next start there (resume).
// Prints one line a check and ends with 0 when every check held, 1 when one
// failed and 2 when a step never came to pass. The shipped reader
// (gamebook-reader.exe, beside this program) is started as the second copy.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "book/data/carried_book.h"
#include "platform/win32/smoke/smoke_driver.h"
#include "platform/win32/win32_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "shell/state_file.h"

namespace {

std::string StateFileName() { return std::string(qv::kWindowClassName) + ".dat"; }

std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) return bytes;
  std::uint8_t buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(in);
  return bytes;
}

std::int32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
  return width == 2 ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
}

std::string ProgramBeside(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  std::size_t slash = dir.find_last_of("\\/");
  dir = slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
  return dir + name;
}

// What the reader must have written when it ended.
void CheckSavedState(const qv::Reader& r, qv::smoke::Checks& checks) {
  std::string name = StateFileName();
  std::vector<std::uint8_t> bytes = ReadWholeFile(name);
  auto size = static_cast<std::int32_t>(bytes.size());
  checks.expect(size == r.state.layout.size,
                "at exit the state file holds " + std::to_string(size) + " bytes (" +
                    std::to_string(r.state.layout.size) + " for this book)");
  DWORD attributes = GetFileAttributesA(name.c_str());
  checks.expect(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                "and is still hidden");
  // The save wrote a new copy and moved it into the file's place; the lock
  // beside the file went when the reader closed it.
  checks.expect(GetFileAttributesA(("." + name + ".new").c_str()) == INVALID_FILE_ATTRIBUTES,
                "the save's new copy took the file's place and left nothing beside it");
  checks.expect(GetFileAttributesA(("." + name + ".lock").c_str()) == INVALID_FILE_ATTRIBUTES,
                "the lock file went with the reader");
  if (size < 32) return;
  checks.expect(Little(bytes, 28, 4) == 1121, "the magic number 1121 is at offset 28");
  checks.expect(Little(bytes, 0, 2) == r.nav.returnParagraph,
                "the paragraph to resume at is the return paragraph " + std::to_string(r.nav.returnParagraph));
  checks.expect(bytes[2] == 1, "the sound switch is on");
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc != 3 || (std::strcmp(argv[1], "first") != 0 && std::strcmp(argv[1], "resume") != 0)) {
    std::fprintf(stderr, "usage: gamebook-reader-smoke first|resume SHOT-DIRECTORY\n");
    return 2;
  }
  qv::smoke::SmokeOptions options;
  options.resume = std::strcmp(argv[1], "resume") == 0;
  options.shotDirectory = argv[2];
  options.readerProgram = ProgramBeside("gamebook-reader.exe");
  qv::smoke::Checks checks;

  std::vector<std::uint8_t> before = ReadWholeFile(StateFileName());
  if (options.resume) {
    if (before.size() < 2) {
      checks.expect(false, "a resumed run finds the first run's state file");
      return 1;
    }
    options.savedParagraph = static_cast<std::int16_t>(Little(before, 0, 2));
  } else {
    checks.expect(GetFileAttributesA(StateFileName().c_str()) == INVALID_FILE_ATTRIBUTES,
                  "the directory holds no state file before the first start");
  }

  qv::win32::Win32Platform platform(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
  auto reader = std::make_unique<qv::Reader>(qv::CarriedBook(), platform);
  qv::MainWindow window(*reader);
  if (!qv::StartReader(*reader, window)) {
    checks.expect(false, "the reader starts");
    return 1;
  }
  qv::smoke::SmokeDriver driver(*reader, platform, options, checks);
  if (!driver.start()) {
    checks.expect(false, "the driver's timer starts");
    return 1;
  }
  std::int32_t code = platform.runMessageLoop();
  checks.expect(driver.finished(), "every step ran before the reader closed");
  checks.expect(code == 0, "the message loop ends with code 0");
  qv::StopReader(*reader);
  CheckSavedState(*reader, checks);

  std::printf("%d check(s) failed\n", checks.failures());
  return checks.failures() == 0 ? 0 : 1;
}
