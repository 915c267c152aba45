// The line structure of a book source: comments, directives and their body
// lines, and the arguments of a directive line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/source.h"

namespace qv::bookc {

// A piece of one source line.
struct LinePiece {
  std::string_view text;
  Location at;  // of its first character
};

struct RawDirective {
  std::string name;  // without the '@'
  Location at;       // of the '@'
  LinePiece rest;    // the line after the name
  std::vector<LinePiece> body;
};

// Splits the source into directives; reports body lines before the first one.
std::vector<RawDirective> SplitDirectives(std::string_view source, const std::string& fileName,
                                          std::vector<Diagnostic>& diagnostics);

struct Argument {
  std::string text;  // without its quotes
  Location at;       // of its first character (the opening quote if quoted)
  bool quoted = false;
};

// The arguments of a piece: separated by spaces or tabs, a double-quoted
// argument may hold spaces. Reports a stray or unclosed quote.
std::vector<Argument> SplitArguments(const LinePiece& piece, const std::string& fileName,
                                     std::vector<Diagnostic>& diagnostics);

// The piece without white space at either end.
LinePiece Trim(const LinePiece& piece);

}  // namespace qv::bookc
