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

qv::web::WebPlatform* running = nullptr;
qv::Reader* runningReader = nullptr;

}  // namespace

// The page is being hidden or closed (a phone's browser may end it then
// without a word): the state is written as a quit writes it, and the run
// goes on with the state file still open and held.
extern "C" EMSCRIPTEN_KEEPALIVE void qvw_checkpoint() {
  if (running == nullptr || runningReader == nullptr || runningReader->state.file == 0) return;
  qv::FileHandle file = runningReader->state.file;
  running->setKeepFilesOpen(true);
  qv::StopReader(*runningReader);
  running->setKeepFilesOpen(false);
  runningReader->state.file = file;
}

int main() {
  static qv::web::WebPlatform platform(qv::CarriedBook());
  // Made once for the run, and large: not on the stack.
  static auto* reader = new qv::Reader(qv::CarriedBook(), platform);
  running = &platform;
  runningReader = reader;
  std::int32_t code = qv::RunReader(*reader);
  runningReader = nullptr;
  qvw_ended(code);
  return code;
}
