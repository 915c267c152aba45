// A document's lines, for turning the compiler's places (1-based lines and
// byte columns) into the protocol's (0-based lines, UTF-16 code units) and
// back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/source.h"

namespace qv::bookls {

struct Position {
  int line = 0;       // 0-based
  int character = 0;  // 0-based, in UTF-16 code units
};

class DocumentLines {
 public:
  explicit DocumentLines(std::string_view text);

  Position toPosition(bookc::Location at) const;
  bookc::Location toLocation(Position at) const;
  // Where the word at a place ends: past its last character before a space
  // (at least one character on, within the line).
  bookc::Location wordEnd(bookc::Location at) const;

 private:
  std::string_view line(int index) const;  // 0-based, without its line end
  std::string_view text_;
  std::vector<std::size_t> starts_;  // of each line
};

}  // namespace qv::bookls
