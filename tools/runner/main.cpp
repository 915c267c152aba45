// reader-runner: the reader on the headless backend, driven by actions.
//
//   reader-runner [options] [ACTIONS-FILE]
//
// Reads actions from the file, or from standard input. At a terminal (both
// standard input and output) it is the terminal reader instead: the page
// reflowed to the terminal, played with keys.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "book/data/carried_book.h"
#include "tools/bookc/preview_directory.h"
#include "tools/bookc/reader_images.h"
#include "tools/runner/numbers.h"
#include "tools/runner/runner.h"
#include "tools/runner/terminal/terminal_reader.h"

namespace {

// The exit status for a command line that cannot be used, and for a book that does not compile.
constexpr int kUsageError = 2;
constexpr std::int32_t kLargestScreenSide = 100000;

const char* const kUsage =
    "usage: reader-runner [options] [ACTIONS-FILE]\n"
    "  --book SOURCE     read this book source instead of the book the reader carries\n"
    "  --seed N          the tick count the random generator is seeded from (default: the clock\n"
    "                    when a person plays at a terminal, else 0)\n"
    "  --screen WxH      the screen size in pixels (default 1024x768)\n"
    "  --dir DIR         run in DIR, where the state file lives (default: the current directory;\n"
    "                    with --book, a directory of the preview's own under $XDG_STATE_HOME)\n"
    "  --display-list    also print every platform output with its coordinates\n"
    "  --view full|reading  how the screen is printed (default: reading at a terminal, else full)\n"
    "  --terminal auto|on|off  the terminal reader, played with keys (auto: when standard input\n"
    "                    and output are a terminal and no actions file, --view or --display-list is given)\n"
    "  --pictures auto|text  the terminal reader draws the pictures where the terminal shows colour\n"
    "                    (auto), or shows their texts\n"
    "Actions are read one per line from ACTIONS-FILE or standard input; see docs/runner.md.\n";

// The milliseconds since the system started, as the reader's own tick count.
std::uint32_t ClockTicks() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count starts again from 0 after 2^32 milliseconds,
  // about 49.7 days.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::string DirectoryOf(const std::string& path) {
  std::string directory = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which stands for the current directory: "a/book"
  // gives "a", "book" gives ".".
  return directory.empty() ? "." : directory;
}

// Returns the exit status, so that main can report a problem and leave in one statement.
int Usage(const char* problem) {
  std::fprintf(stderr, "reader-runner: %s\n%s", problem, kUsage);
  return kUsageError;
}

}  // namespace

// The order of the stages matters. The options are read first, then the book is compiled, the
// actions file opened and the preview's directory found, and only after that does the program
// change directory. Relative paths on the command line therefore count from the directory it was
// started in.
int main(int argc, char** argv) {
  qv::runner::RunnerOptions options;
  std::string bookSource;
  std::string actionsFile;
  std::string directory;
  bool viewGiven = false;
  bool seedGiven = false;
  std::string terminal = "auto";
  bool pictures = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so that the loop does not
    // read it again as an option. nullptr when the option is the last argument. A value may begin
    // with a dash: "--dir --view" names a directory "--view".
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--book") {
      const char* v = value("--book");
      if (v == nullptr) return Usage("--book needs a book source");
      bookSource = v;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      char* end = nullptr;
      unsigned long seed = v == nullptr ? 0 : std::strtoul(v, &end, 10);
      // The order of the tests matters: end is set only when strtoul ran, so a missing value must
      // be ruled out before *v and *end are read. The last test turns down text after the digits,
      // such as "12x".
      if (v == nullptr || *v == '\0' || *end != '\0') return Usage("--seed needs a number");
      options.seed = static_cast<std::uint32_t>(seed);
      // A flag of its own, since 0 is a seed like any other: "--seed 0" must also keep the clock
      // from being used below.
      seedGiven = true;
    } else if (arg == "--screen") {
      const char* v = value("--screen");
      std::int32_t w = 0, h = 0;
      if (v == nullptr || !qv::runner::ReadSize(v, kLargestScreenSide, &w, &h))
        return Usage("--screen needs a size such as 1024x768");
      options.screenWidth = w;
      options.screenHeight = h;
    } else if (arg == "--dir") {
      const char* v = value("--dir");
      if (v == nullptr) return Usage("--dir needs a directory");
      directory = v;
    } else if (arg == "--display-list") {
      options.displayList = true;
    } else if (arg == "--view") {
      const char* v = value("--view");
      if (v != nullptr && std::strcmp(v, "full") == 0) {
        options.view = qv::runner::View::Full;
      } else if (v != nullptr && std::strcmp(v, "reading") == 0) {
        options.view = qv::runner::View::Reading;
      } else {
        return Usage("--view is full or reading");
      }
      // Remembered for two decisions below: a view asked for rules out the terminal reader, and it
      // is not replaced by the default view.
      viewGiven = true;
    } else if (arg == "--terminal") {
      const char* v = value("--terminal");
      if (v == nullptr || (std::strcmp(v, "auto") != 0 && std::strcmp(v, "on") != 0 && std::strcmp(v, "off") != 0))
        return Usage("--terminal is auto, on or off");
      terminal = v;
    } else if (arg == "--pictures") {
      const char* v = value("--pictures");
      if (v == nullptr || (std::strcmp(v, "auto") != 0 && std::strcmp(v, "text") != 0))
        return Usage("--pictures is auto or text");
      pictures = std::strcmp(v, "auto") == 0;
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone "-" ends here too; standard input is read when no file is named.
      return Usage(("unknown option " + arg).c_str());
    } else if (actionsFile.empty()) {
      actionsFile = arg;
    } else {
      return Usage("only one actions file");
    }
  }

  // Both ends must be a terminal: with either one redirected, the run is a printed one.
  bool atTerminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
  bool printedView = !actionsFile.empty() || viewGiven || options.displayList;
  // "on" is refused when it cannot be had, where "auto" quietly falls back to the printed view.
  if (terminal == "on" && (!atTerminal || printedView))
    return Usage("--terminal on needs a terminal on standard input and output, and no actions file, --view or "
                 "--display-list");
  bool terminalReader = terminal == "on" || (terminal == "auto" && atTerminal && !printedView);

  // compiled owns a book made from a source, and book only points into it or at the carried book.
  // compiled must therefore live until the reader has returned.
  std::unique_ptr<qv::bookc::CompiledBook> compiled;
  const qv::Book* book = nullptr;
  qv::runner::TerminalOptions terminalOptions;
  terminalOptions.drawPictures = pictures;
  if (!bookSource.empty()) {
    compiled = qv::bookc::CompileWithBarImages(bookSource, QV_RESOURCE_DIR, std::cerr);
    // What the compiler had to say goes to standard error, so the usage text is not added.
    if (compiled == nullptr) return kUsageError;
    book = &compiled->book();
    // Made absolute before the chdir below, after which a relative path would lead somewhere else.
    terminalOptions.bookDirectory = DirectoryOf(std::filesystem::absolute(bookSource).string());
  } else {
    book = &qv::CarriedBook();
    terminalOptions.bookDirectory = QV_CARRIED_BOOK_DIR;
  }

  std::ifstream file;
  if (!actionsFile.empty()) {
    // A directory opens as a stream with no lines: it would play nothing and
    // end as a normal run.
    std::error_code error;
    // The form with an error code does not throw. A path that does not exist is no directory, and
    // is reported when the open fails.
    if (std::filesystem::is_directory(actionsFile, error))
      return Usage(("cannot read " + actionsFile + ": it is a directory").c_str());
    file.open(actionsFile);
    if (!file) return Usage(("cannot read " + actionsFile).c_str());
  }
  // A directory given with --dir comes first; the preview's own is worked out only without one.
  if (!bookSource.empty() && directory.empty()) {
    std::string problem;
    directory = qv::bookc::PreviewDirectory(bookSource, problem);
    if (directory.empty()) return Usage((problem + ": give one with --dir").c_str());
    // Written to standard error, to keep it out of the printed pages.
    std::fprintf(stderr, "reader-runner: the preview keeps its state file in %s\n", directory.c_str());
  }
  if (!directory.empty() && ::chdir(directory.c_str()) != 0)
    return Usage(("cannot change to the directory " + directory).c_str());

  // Only the input counts here: with the output sent to a file, the run still prompts, though it
  // is not the terminal reader.
  options.interactive = actionsFile.empty() && ::isatty(STDIN_FILENO) != 0;
  // A person at the terminal meets new dice each time; scripts and tests
  // repeat theirs.
  if (!seedGiven && (terminalReader || options.interactive)) options.seed = ClockTicks();
  if (terminalReader) return qv::runner::RunTerminalReader(*book, options, terminalOptions);
  if (!viewGiven) options.view = options.interactive ? qv::runner::View::Reading : qv::runner::View::Full;
  std::istream& in = actionsFile.empty() ? std::cin : file;
  return qv::runner::Run(*book, in, std::cout, options);
}
