// bookplay [options] SOURCE
//
// Random playthroughs of a book source through the real reader on the
// headless backend; prints what they reached and every message box with
// the reader-runner line that replays it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/map/coverage.h"
#include "tools/playthrough/play_book.h"
#include "tools/playthrough/playthrough.h"
#include "tools/playthrough/report.h"

namespace {

// Turns the command line into playthrough options, loads and compiles one book source, runs the
// playthroughs and prints their report to standard output. With a coverage file named, the
// arrivals counted in that same report are written out afterwards. Problems go to standard error,
// and the exit code tells them apart: 2 for a bad command line, 1 for a book that does not compile
// or a coverage file that cannot be written, 0 otherwise, whatever the playthroughs found.
const char* const kUsage =
    "usage: bookplay [options] SOURCE\n"
    "  -n COUNT          playthroughs (default 1000)\n"
    "  --seed N          the first seed (default 0); playthrough i starts at tick count (N + i) * 60\n"
    "  --steps N         choices at most in one playthrough (default 500)\n"
    "  --screen WxH      the screen size in pixels (default 1920x1200, where most pages fit)\n"
    "  -j N              playthroughs at once (default: one for each core); the report is the same\n"
    "  --coverage FILE   also write the arrivals at each paragraph to FILE, for bookmap --coverage\n";

int Usage(const std::string& problem) {
  std::cerr << "bookplay: " << problem << "\n" << kUsage;
  return 2;
}

// The whole text must be a number: strtol stops at the first character it cannot use, so "12x"
// leaves end at the x and fails. Empty text also leaves end at a terminator and needs its own
// test. A number too large for long comes back as the type's limit, which the callers' ranges
// exclude.
bool Number(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
  qv::play::PlaythroughOptions options;
  options.jobs = 0;  // every core
  std::string source, coverageFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Null for the last argument, so an option that lacks its value fails its own branch and ends
    // as an unknown option.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "-n" && value != nullptr) {
      if (!Number(value, 0, 100000000, n)) return Usage("-n takes a count");
      options.count = static_cast<std::int32_t>(n);
      ++i;
    } else if (arg == "--seed" && value != nullptr) {
      // The largest first seed whose tick count still fits 32 bits: 71582788 * 60 = 4294967280,
      // while one more would give 4294967340, past 4294967295.
      if (!Number(value, 0, 71582788, n)) return Usage("--seed takes a number from 0 to 71582788");
      options.firstSeed = static_cast<std::uint32_t>(n);
      ++i;
    } else if (arg == "--steps" && value != nullptr) {
      if (!Number(value, 1, 1000000, n)) return Usage("--steps takes a count");
      options.stepLimit = static_cast<std::int32_t>(n);
      ++i;
    } else if (arg == "-j" && value != nullptr) {
      if (!Number(value, 1, 1024, n)) return Usage("-j takes a count from 1 to 1024");
      options.jobs = static_cast<std::int32_t>(n);
      ++i;
    } else if (arg == "--screen" && value != nullptr) {
      int w = 0, h = 0;
      char extra = 0;
      // The extra %c catches trailing text: "1024x768" converts two items, "1024x768p" three, and
      // only two is accepted.
      if (std::sscanf(value, "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0)
        return Usage("--screen takes a size such as 1024x768");
      options.screenWidth = w;
      options.screenHeight = h;
      ++i;
    } else if (arg == "--coverage" && value != nullptr) {
      coverageFile = value;
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (source.empty()) {
      source = arg;
    } else {
      return Usage("one book source at a time");
    }
  }
  if (source.empty()) return Usage("no book source given");

  qv::play::PlayBook book = qv::play::LoadPlayBook(source, QV_RESOURCE_DIR, std::cerr);
  // The loader has already written the reasons to the error stream.
  if (book.compiled == nullptr) return 1;
  qv::play::PlaythroughReport report = qv::play::RunPlaythroughs(book.compiled->book(), book.endings, options);
  qv::play::PrintReport(std::cout, report, book.compiled->book(), source, &book.reach);
  if (!coverageFile.empty()) {
    qv::map::Coverage coverage{source, book.sourceHash, options.count, report.hits};
    std::ofstream out(coverageFile, std::ios::binary | std::ios::trunc);
    qv::map::WriteCoverage(out, coverage);
    // Closing flushes what is still buffered, so a write that fails only at the end shows in the
    // test that follows.
    out.close();
    if (!out) {
      std::cerr << coverageFile << ": error: cannot be written\n";
      return 1;
    }
  }
  return 0;
}
