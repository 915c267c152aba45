// What bookc and booklint say about a book source, as data: the compiler's
// errors, then the lint's findings that the compiler does not already give,
// all in the order of their places.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/bookc.h"

namespace qv::bookls {

struct Finding {
  bookc::Diagnostic diagnostic;
  const char* tool = "bookc";  // "bookc" or "booklint": the command that prints it
};

// readFiles: the pictures and sounds the source names are read from beside
// fileName, as bookc reads them (off for a document that is not a file).
std::vector<Finding> DiagnoseBook(std::string_view text, const std::string& fileName, bool readFiles);

}  // namespace qv::bookls
