// The reader in the browser: the carried book on the browser backend. The
// page starts it once its media and font are ready; the run's exit code
// goes back to the page, which says how the run ended.
#include <emscripten.h>

#include "book/data/carried_book.h"
#include "platform/web/dom.h"
#include "platform/web/web_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"

namespace {

struct Run {
  qv::web::WebPlatform* platform = nullptr;
  qv::Reader* reader = nullptr;  // while the reader runs
};
Run run;

// The state is written as a quit writes it, and the run goes on with the
// state file still open and held: after every event the reader handled
// (the storage keeps what it holds when nothing changed), and when the page
// is hidden or closed. A page may end at any moment without a word (a
// phone's browser ends hidden pages), and the page a reload brings may read
// the storage before a write made in the old page's last moment reaches it.
void WriteState(void*) {
  if (run.platform == nullptr || run.reader == nullptr || run.reader->state.file == 0) return;
  qv::FileHandle file = run.reader->state.file;
  run.platform->setKeepFilesOpen(true);
  qv::StopReader(*run.reader);
  run.platform->setKeepFilesOpen(false);
  run.reader->state.file = file;
}

}  // namespace

// The page is being hidden or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void qvw_checkpoint() { WriteState(nullptr); }

int main() {
  static qv::web::WebPlatform platform(qv::CarriedBook());
  // Made once for the run, and large: not on the stack.
  static auto* reader = new qv::Reader(qv::CarriedBook(), platform);
  run = {&platform, reader};
  platform.setIdleWork(WriteState, nullptr);
  std::int32_t code = qv::RunReader(*reader);
  run.reader = nullptr;
  qvw_ended(code);
  return code;
}
