// Any bytes as the carried book's state file: start-up loads them, the page
// they name is built, painted and its choices taken, and exit saves the
// state. What was saved must load back as it was.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "book/data/carried_book.h"
#include "platform/headless/headless_platform.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "shell/state_file.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/scratch_directory.h"

namespace qv::fuzz {

namespace {

HeadlessOptions Quiet() {
  HeadlessOptions o;
  o.record = false;
  return o;
}

void WriteStateFile(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(test::kStateFileName, "wb");
  if (f == nullptr) std::abort();  // the fuzzer's own directory is unusable
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

struct Saved {
  std::int16_t paragraph = 0;
  std::vector<std::uint8_t> values, snapshots, reached;
};

// One run of the reader on the file as it is; what it saved.
Saved RunOnce() {
  const Book& book = CarriedBook();
  HeadlessPlatform platform(book, Quiet());
  Reader reader(book, platform);
  MainWindow window(reader);
  if (!StartReader(reader, window)) std::abort();  // the file is there and free: it must open
  std::int16_t resumed = reader.nav.current;
  if (resumed < 1 || resumed > book.paragraphCount) std::abort();
  for (std::int16_t i = 0; i < kButtonCapacity; ++i) {
    reader.nav.builtInPage = 0;
    GoToParagraph(reader, resumed, NavigationMode::MainStory);
    if (i >= reader.page.buttonCount) break;
    if (reader.page.buttons[i].control != 0) platform.click(reader.page.buttons[i].control);
  }
  platform.closeWindow();
  Saved saved{reader.nav.returnParagraph, reader.variables.valueBytes, reader.variables.snapshots,
              reader.variables.reached};
  StopReader(reader);
  return saved;
}

// The saved file read back without a page build.
void CheckReload(const Saved& saved) {
  const Book& book = CarriedBook();
  HeadlessPlatform platform(book, Quiet());
  Reader reader(book, platform);
  reader.state.file = platform.openExclusive(test::kStateFileName, false);
  if (reader.state.file == 0) std::abort();
  std::int16_t paragraph = LoadState(reader);
  platform.closeFile(reader.state.file);
  reader.state.file = 0;
  if (paragraph != saved.paragraph || reader.variables.valueBytes != saved.values ||
      reader.variables.snapshots != saved.snapshots || reader.variables.reached != saved.reached) {
    std::fprintf(stderr, "the state saved did not load back as it was\n");
    std::abort();
  }
}

}  // namespace

void LoadStateFile(const std::uint8_t* data, std::size_t size) {
  WriteStateFile(data, size);
  Saved saved = RunOnce();
  CheckReload(saved);
  // A file that is no state image is kept aside at start-up: one copy at a time.
  std::remove((std::string(test::kStateFileName) + ".discarded").c_str());
}

}  // namespace qv::fuzz
