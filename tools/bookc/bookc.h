// The book compiler's library: a book source in, the reader's tables out
// (in memory, or as generated C++ source), with every problem reported in
// gcc's file:line:column form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"

namespace qv::bookc {

enum class Severity : std::uint8_t { Error, Warning };

struct Diagnostic {
  std::string file;
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  std::string message;
  Severity severity = Severity::Error;  // the compiler reports only errors; the lint warns too
  // "file:line:column: error: message" (or "warning:")
  std::string text() const;
};

struct CompileOptions {
  // The reader's own bitmaps (control bar, icon): id and image file, added
  // to the bitmap table beside the book's pictures.
  std::vector<std::pair<int, std::string>> readerBitmaps;
  // Read the image files named in the source (and the reader's own) for
  // their pixel sizes, and check that the sound files are WAVE files;
  // report missing or unreadable ones. Off: sizes are 0, nothing is read.
  bool readImageFiles = true;
  // The bytes a chunk's word offsets (two a word) and pool may take
  // together before the next paragraph starts a new chunk.
  std::int32_t chunkBytes = 48 * 1024;
};

// Owns every table and text; book() is a view into them that lives as long
// as this object.
class CompiledBook {
 public:
  virtual ~CompiledBook() = default;
  virtual const Book& book() const = 0;
};

// nullptr when any diagnostic was reported; diagnostics come in the order of
// their places in the source. File names in the tables are relative to the
// directory of fileName, where the files named in the source are found.
std::unique_ptr<CompiledBook> CompileBook(std::string_view source, const std::string& fileName,
                                          std::vector<Diagnostic>& diagnostics,
                                          const CompileOptions& options = {});
std::unique_ptr<CompiledBook> CompileBookFile(const std::string& path, std::vector<Diagnostic>& diagnostics,
                                              const CompileOptions& options = {});

// The same for a source already parsed (source.h's ParseBookSource), for a
// tool that reads the source for itself too: diagnostics holds what that
// parse reported, and nothing before it.
struct BookSource;
std::unique_ptr<CompiledBook> CompileParsedBook(const BookSource& source, std::vector<Diagnostic>& diagnostics,
                                                const CompileOptions& options = {});
// A book source's text; false, with the reason in diagnostics, when it is a
// directory or cannot be opened.
bool ReadBookFile(const std::string& path, std::string& text, std::vector<Diagnostic>& diagnostics);

// The tables as constant C++ source defining `const qv::Book& qv::CarriedBook()`
// (or another function of that type in namespace qv), headed by a line that
// names the source it was generated from.
std::string GenerateSource(const Book& book, const std::string& sourceName,
                           const std::string& functionName = "CarriedBook");

}  // namespace qv::bookc
