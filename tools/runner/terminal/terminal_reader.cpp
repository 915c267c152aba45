/*
 * Runs one terminal session from start-up to exit code, holding the terminal only while keys are
 * being played.
 */
#include "tools/runner/terminal/terminal_reader.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "tools/runner/terminal/terminal_session.h"
#include "tools/runner/terminal/tty.h"

namespace qv::runner {

std::int32_t RunTerminalReader(const Book& book, const RunnerOptions& options, const TerminalOptions& terminal) {
  auto reader = std::make_unique<TerminalSession>(book, options, terminal);
  if (!reader->start()) return 1;
  int signal = 0;
  {
    // The block ends the terminal's hold before finish() runs, so what finish() prints on standard
    // error lands on the normal screen.
    Tty tty(STDIN_FILENO, STDOUT_FILENO);
    if (!tty.ok()) {
      std::fprintf(stderr, "reader-runner: the terminal cannot be read key by key\n");
    } else {
      reader->play(tty);
      signal = tty.endingSignal();
    }
  }
  std::int32_t code = reader->finish();
  if (signal != 0) {
    // Ended by a signal: the place is saved; the signal's own end follows.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return code;
}

}  // namespace qv::runner
