// bookmap [--dot-only] [--around PARAGRAPH [--depth N]] [--coverage FILE] SOURCE [-o STEM]
//
// Writes the story map of a book source as STEM.dot and, drawn by
// Graphviz's dot, STEM.svg. STEM is the source's name without .book unless
// given. --around maps only the paragraphs within N ways (3 unless given)
// of one paragraph; --coverage colours bookplay's arrivals onto it.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/bookc/source.h"
#include "tools/map/coverage.h"
#include "tools/map/story_map.h"

namespace {

const char* const kUsage =
    "usage: bookmap [--dot-only] [--around PARAGRAPH [--depth N]] [--coverage FILE] SOURCE [-o STEM]\n";

// Accepts text only if strtol used it up to its terminator, so "12x" fails. Empty text needs its
// own test, because there the end pointer already stands on the terminator. On failure out keeps
// its old value.
bool Number(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// Returns the exit status so that main can report and leave in one statement. Status 2 stands for
// a bad command line or an unreadable input, 1 for a source that does not parse or a map that
// cannot be made.
int Usage(const std::string& problem) {
  std::cerr << "bookmap: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, stem, coverageFile;
  bool dotOnly = false;
  qv::map::MapOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--dot-only") {
      dotOnly = true;
    } else if (arg == "--around" && i + 1 < argc) {
      // The lowest number taken is 1, which leaves 0 in options.around to mean the whole book.
      if (!Number(argv[++i], 1, 32767, options.around)) return Usage("--around takes a paragraph number");
    } else if (arg == "--depth" && i + 1 < argc) {
      if (!Number(argv[++i], 0, 1000, options.depth)) return Usage("--depth takes a number of ways");
    } else if (arg == "--coverage" && i + 1 < argc) {
      coverageFile = argv[++i];
    } else if (arg == "-o" && i + 1 < argc) {
      stem = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (source.empty()) {
      source = arg;
    } else {
      return Usage("one book source at a time");
    }
  }
  if (source.empty()) return Usage("no book source given");
  if (stem.empty()) {
    stem = source;
    // "tales.book" gives the stem "tales". The size test keeps a file named just ".book" from
    // ending up with an empty stem.
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".book") == 0) stem.resize(stem.size() - 5);
  }

  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << source << ": error: cannot be read\n";
    return 2;
  }
  // Binary and whole, because the hash below is taken over these same bytes and any newline
  // conversion would change it.
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  qv::bookc::BookSource book;
  std::vector<qv::bookc::Diagnostic> diagnostics;
  if (!qv::bookc::ParseBookSource(text, source, book, diagnostics)) {
    for (const qv::bookc::Diagnostic& d : diagnostics) std::cerr << d.text() << "\n";
    return 1;
  }
  qv::map::Coverage coverage;
  if (!coverageFile.empty()) {
    std::ifstream file(coverageFile, std::ios::binary);
    std::string problem;
    if (!file) {
      std::cerr << coverageFile << ": error: cannot be read\n";
      return 2;
    }
    if (!qv::map::ReadCoverage(file, coverage, problem)) {
      std::cerr << coverageFile << ": error: " << problem << "\n";
      return 2;
    }
    // A mismatch only warns: the map is still drawn with the counts as they are.
    if (coverage.sourceHash != qv::map::SourceHash(text))
      std::cerr << "bookmap: warning: " << coverageFile << " was played on another version of " << source
                << ": play it again (bookplay --coverage) for arrivals that match the map\n";
    // The options merely point at coverage, so it is declared outside this block and lives until
    // StoryMapDot has used it.
    options.coverage = &coverage;
  }
  std::string dotFile = stem + ".dot";
  std::ofstream out(dotFile, std::ios::binary | std::ios::trunc);
  out << qv::map::StoryMapDot(book, options);
  // Closing flushes the last buffered text, so the one test below catches a failed open, a failed
  // write and a full disk. dot also reads this file by name later and needs it complete.
  out.close();
  if (!out) {
    std::cerr << dotFile << ": error: cannot be written\n";
    return 1;
  }
  if (dotOnly) return 0;
  if (static_cast<int>(book.paragraphs.size()) > qv::map::kLargeMap && options.around == 0)
    std::cerr << "bookmap: drawing " << book.paragraphs.size()
              << " paragraphs takes dot a while; --around PARAGRAPH draws one neighbourhood at once\n";
  std::string problem = qv::map::RenderSvg(dotFile, stem + ".svg");
  if (!problem.empty()) {
    std::cerr << "bookmap: " << problem << "\n";
    return 1;
  }
  return 0;
}
