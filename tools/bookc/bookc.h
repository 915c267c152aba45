// The book compiler's library: a book source in, the reader's tables out
// (in memory, or as generated C++ source), with every problem reported in
// gcc's file:line:column form.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"

namespace qv::bookc {

struct Diagnostic {
  std::string file;
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  std::string message;
  // "file:line:column: error: message"
  std::string text() const;
};

struct CompileOptions {
  // The reader's own bitmaps (control bar, icon): id and image file, added
  // to the bitmap table beside the book's pictures.
  std::vector<std::pair<int, std::string>> readerBitmaps;
  // Read the image files named in the source for their pixel sizes (and
  // report missing or unreadable ones). Off: sizes are 0.
  bool readImageFiles = true;
};

// Owns every table and text; book() is a view into them that lives as long
// as this object.
class CompiledBook {
 public:
  virtual ~CompiledBook() = default;
  virtual const Book& book() const = 0;
};

// nullptr when any diagnostic was reported.
std::unique_ptr<CompiledBook> CompileBook(std::string_view source, const std::string& fileName,
                                          std::vector<Diagnostic>& diagnostics,
                                          const CompileOptions& options = {});
std::unique_ptr<CompiledBook> CompileBookFile(const std::string& path, std::vector<Diagnostic>& diagnostics,
                                              const CompileOptions& options = {});

// The tables as C++ source defining `const qv::Book& qv::CarriedBook()`.
std::string GenerateSource(const Book& book, const std::string& sourceName);

}  // namespace qv::bookc
