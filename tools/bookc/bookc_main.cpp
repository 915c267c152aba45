// bookc SOURCE [-o OUT.cpp] [--function NAME] [--bitmap ID=FILE ...] [--bar-images DIR]
//       [--print PARAGRAPH] [--stats] [--chunk-bytes N] [--rc OUT.rc]
//
// Compiles a book source; --rc also writes the Windows reader's resource
// script of the book's bitmaps and sounds, --stats the words of each paragraph. Silent on success; every problem goes to stderr
// as file:line:column: error: message, and the exit code is then 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "book/assembly.h"
#include "tools/bookc/bookc.h"
#include "tools/bookc/reader_images.h"
#include "tools/bookc/resource_script.h"
#include "tools/bookc/word_stats.h"

namespace {

// Returns the exit code, so that main can write return Usage(...). Code 2 marks a wrong command
// line, apart from the 1 of a failed compilation or write.
int Usage(const char* problem) {
  std::cerr << "bookc: " << problem << "\n"
            << "usage: bookc SOURCE [-o OUT.cpp] [--function NAME] [--bitmap ID=FILE ...] [--bar-images DIR]\n"
            << "             [--print PARAGRAPH] [--stats] [--chunk-bytes N] [--rc OUT.rc]\n";
  return 2;
}

// The whole text has to be a decimal number: for "12x" strtol stops at the x and the answer is
// false. An empty text needs its own test, because end then points at the closing NUL just as
// after a complete number. value is overwritten even when the answer is false.
bool ParseInt(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && end != nullptr && *end == '\0';
}

// Writes only when the text differs, so that an unchanged book rebuilds nothing.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    // The inner block closes the old file before the same path is opened for writing. A file that
    // does not exist or cannot be read is not compared, and goes straight to the write.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream old;
    if (in) {
      old << in.rdbuf();
      if (old.str() == text) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a full disk shows in the stream's state before that
  // state is returned.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, output, resourceScript, function = "CarriedBook";
  long print = 0;
  bool printWanted = false, statsWanted = false;
  qv::bookc::CompileOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but stands last matches none of its branches and ends up as an
    // unknown option. When a value does follow, it is taken as it is, even if it starts with '-'.
    bool hasValue = i + 1 < argc;
    if (arg == "-o" && hasValue) {
      output = argv[++i];
    } else if (arg == "--rc" && hasValue) {
      resourceScript = argv[++i];
    } else if (arg == "--function" && hasValue) {
      function = argv[++i];
    } else if (arg == "--print" && hasValue) {
      if (!ParseInt(argv[++i], print)) return Usage("--print takes a paragraph number");
      printWanted = true;
    } else if (arg == "--stats") {
      statsWanted = true;
    } else if (arg == "--chunk-bytes" && hasValue) {
      long bytes = 0;
      // The upper bound of 2 to the power of 30 keeps the count within the 32 bits of chunkBytes.
      if (!ParseInt(argv[++i], bytes) || bytes < 1 || bytes > (1L << 30)) return Usage("--chunk-bytes takes a byte count");
      options.chunkBytes = static_cast<std::int32_t>(bytes);
    } else if (arg == "--bitmap" && hasValue) {
      std::string spec = argv[++i];
      // The first '=' separates the two parts, so a file name may contain more of them:
      // "12=a=b.bmp" gives id 12 and file "a=b.bmp". The range of the id is checked later, by
      // CheckReaderBitmapIds.
      std::size_t eq = spec.find('=');
      long id = 0;
      if (eq == std::string::npos || !ParseInt(spec.substr(0, eq), id)) return Usage("--bitmap takes ID=FILE");
      options.readerBitmaps.emplace_back(static_cast<int>(id), spec.substr(eq + 1));
    } else if (arg == "--bar-images" && hasValue) {
      qv::bookc::AddBarImages(options, argv[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (source.empty()) {
      source = arg;
    } else {
      return Usage("one book source at a time");
    }
  }
  if (source.empty()) return Usage("no book source given");

  std::vector<qv::bookc::Diagnostic> diagnostics;
  std::unique_ptr<qv::bookc::CompiledBook> compiled = qv::bookc::CompileBookFile(source, diagnostics, options);
  // The problems are printed before the result is tested, since a null result is explained by
  // nothing else.
  for (const qv::bookc::Diagnostic& d : diagnostics) std::cerr << d.text() << "\n";
  if (!compiled) return 1;

  // The C++ source is generated only when -o was given; a run without it still checks the whole
  // book.
  if (!output.empty() && !WriteIfChanged(output, qv::bookc::GenerateSource(compiled->book(), source, function))) {
    std::cerr << output << ": error: cannot be written\n";
    return 1;
  }
  if (!resourceScript.empty()) {
    // Absolute file names: windres reads the script from anywhere.
    std::error_code error;
    // The overload with an error code is used, so a failure here does not throw.
    std::filesystem::path directory = std::filesystem::absolute(source, error).parent_path();
    std::string script, problem;
    if (!qv::bookc::GenerateResourceScript(compiled->book(), directory.string(), source, script, problem)) {
      std::cerr << source << ": error: " << problem << "\n";
      return 1;
    }
    if (!WriteIfChanged(resourceScript, script)) {
      std::cerr << resourceScript << ": error: cannot be written\n";
      return 1;
    }
  }
  if (printWanted) {
    qv::TextBuffer buffer;
    auto paragraph = static_cast<std::int32_t>(print);
    // The paragraph is assembled from the compiled tables, not from the source text, so this
    // prints what the tables really hold.
    if (qv::AssembleText(compiled->book(), paragraph, buffer) != qv::AssemblyResult::Assembled) {
      std::cerr << "bookc: Paragraph " << paragraph << " does not exist\n";
      return 1;
    }
    std::cout << buffer.text << "\n";
  }
  if (statsWanted) qv::bookc::PrintWordStats(std::cout, compiled->book());
  return 0;
}
