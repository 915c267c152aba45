// The scripted runner: the real reader on the headless backend, driven by
// actions one per line, printing what the screen shows after each.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace qv {

struct Book;

namespace runner {

enum class View : std::uint8_t {
  Full,     // every item with its coordinates (transcripts)
  Reading,  // the page as text with numbered choices (a terminal)
};

struct RunnerOptions {
  std::uint32_t seed = 0;  // the tick count the random generator is seeded from
  std::int32_t screenWidth = 1024;
  std::int32_t screenHeight = 768;
  bool displayList = false;  // also every platform output with its coordinates
  View view = View::Full;
  bool interactive = false;  // a person at a terminal: prompts, asks Yes/No, the timer runs by itself
};

class Session;

// The exit code of a run whose input held a line too long to be an action.
inline constexpr std::int32_t kRefusedInput = 2;

// Runs the reader in the current directory (its state file lives there)
// on the actions read from in, one per line, until the window is closed or
// the input ends (which closes it). Returns the reader's exit code, or
// kRefusedInput when a line was too long (the reader then closes as at the
// end of the input).
std::int32_t Run(const Book& book, std::istream& in, std::ostream& out, const RunnerOptions& options);

}  // namespace runner
}  // namespace qv
