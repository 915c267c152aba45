// bookgen [options] DIRECTORY
//
// Writes a generated book, DIRECTORY/large.book with its picture and sound
// in DIRECTORY/media, for measuring the reader and its tools at any size.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/generator/large_book.h"

namespace {

const char* const kUsage =
    "usage: bookgen [options] DIRECTORY\n"
    "  --paragraphs N      paragraphs (default 1372; 40 to 32767)\n"
    "  --variables N       variables (default: 141 at 1,372 paragraphs, scaled)\n"
    "  --restart-points N  restart points (default: 19 at 1,372 paragraphs, scaled, at most 90)\n"
    "  --pictures N        pictures (default: 183 at 1,372 paragraphs, scaled)\n"
    "  --sounds N          sounds (default: 72 at 1,372 paragraphs, scaled)\n"
    "  --seed N            the seed (default 1)\n"
    "  --name FILE         the source's name in DIRECTORY (default large.book)\n";

// Prints the problem and then the usage on the error stream, and returns 2 so that main can pass
// it on as the exit status. A book that could not be written ends with 1 instead, without the
// usage.
int Usage(const std::string& problem) {
  std::cerr << "bookgen: " << problem << "\n" << kUsage;
  return 2;
}

// Takes a whole decimal number of zero or more. The end pointer must reach the terminator, so
// "12x" is refused; an empty text needs its own test, because strtoll stops at the terminator
// there too. Negative numbers are refused, so the command line cannot ask for a scaled count by
// giving one.
bool Number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  qv::gen::LargeBookShape shape;
  std::string directory, name = "large.book";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--name" && value != nullptr) {
      name = value;
      ++i;
      continue;
    }
    // Null here means no count option: --seed, an unknown option or the directory, told apart
    // below.
    std::int32_t* field = arg == "--paragraphs"       ? &shape.paragraphs
                          : arg == "--variables"      ? &shape.variables
                          : arg == "--restart-points" ? &shape.restartPoints
                          : arg == "--pictures"       ? &shape.pictures
                          : arg == "--sounds"         ? &shape.sounds
                                                      : nullptr;
    if (field != nullptr || arg == "--seed") {
      // The limit is tested on the long long, before the cast to 32 bits could cut it. The seed
      // has no such limit.
      if (value == nullptr || !Number(value, n) || (field != nullptr && n > qv::gen::kMostEntries))
        return Usage(arg + " takes a number");
      if (field != nullptr) {
        *field = static_cast<std::int32_t>(n);
      } else {
        shape.seed = static_cast<std::uint64_t>(n);
      }
      // Steps over the value, which would otherwise be taken for the directory.
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (directory.empty()) {
      directory = arg;
    } else {
      return Usage("one directory at a time");
    }
  }
  if (directory.empty()) return Usage("no directory given");
  qv::gen::LargeBook book;
  std::string problem;
  if (!qv::gen::WriteLargeBook(shape, directory, name, book, problem)) {
    std::cerr << "bookgen: " << problem << "\n";
    return 1;
  }
  // The book carries the resolved shape, so the counts that were scaled are printed as numbers.
  const qv::gen::LargeBookShape& s = book.shape;
  std::cout << directory << "/" << name << ": " << s.paragraphs << " paragraphs, " << book.words << " words, "
            << s.variables << " variables, " << s.restartPoints << " restart points (" << book.offered
            << " offered), " << s.pictures << " pictures, " << s.sounds << " sounds\n";
  return 0;
}
