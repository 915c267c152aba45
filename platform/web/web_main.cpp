// The reader in the browser: the carried book on the browser backend. The
// page starts it once its media and font are ready; the run's exit code
// goes back to the page, which says how the run ended.
#include <emscripten.h>

#include <memory>

#include "book/data/carried_book.h"
#include "platform/web/dom.h"
#include "platform/web/web_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"

namespace {

// Everything the run keeps, made once for it.
struct WebRun {
  WebRun() : platform(qv::CarriedBook()), reader(qv::CarriedBook(), platform) {}
  qv::web::WebPlatform platform;
  qv::Reader reader;
};

// The state is written as a quit writes it, and the run goes on with the
// state file still open and held: after every event the reader handled
// (the storage keeps what it holds when nothing changed), and when the page
// is hidden or closed. A page may end at any moment without a word (a
// phone's browser ends hidden pages), and the page a reload brings may read
// the storage before a write made in the old page's last moment reaches it.
void WriteState(void* context) {
  auto* run = static_cast<WebRun*>(context);
  if (run == nullptr || run->reader.state.file == 0) return;
  qv::FileHandle file = run->reader.state.file;
  run->platform.setKeepFilesOpen(true);
  qv::StopReader(run->reader);
  run->platform.setKeepFilesOpen(false);
  run->reader.state.file = file;
}

}  // namespace

// The page is being hidden or closed: run is what qvw_started gave it.
extern "C" EMSCRIPTEN_KEEPALIVE void qvw_write_state(void* run) { WriteState(run); }

int main() {
  auto run = std::make_unique<WebRun>();  // large: not on the stack
  run->platform.setIdleWork(WriteState, run.get());
  qvw_started(run.get());
  std::int32_t code = qv::RunReader(run->reader);
  qvw_ended(code);  // the page lets go of run
  return code;
}
