// The coverage file: how often random playthroughs arrived at each
// paragraph, written by bookplay --coverage and coloured onto the story map
// by bookmap --coverage. A text file, one record a line (docs/authoring.md):
//
//   bookplay-coverage 1
//   source mybook.book
//   source-hash 9c1f4e0b2a7d3e65
//   playthroughs 1000
//   arrivals 2 1000
//   arrivals 8 523
//
// Lines starting with '#' and blank lines are skipped, and so are records
// of other names, which later versions may add.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv::map {

struct Coverage {
  std::string source;             // the book source played, as it was named
  std::uint64_t sourceHash = 0;   // SourceHash of its bytes
  std::int64_t playthroughs = 0;
  std::vector<std::int64_t> arrivals;  // by paragraph number (0 unused)

  std::int64_t at(int paragraph) const {
    return paragraph >= 0 && static_cast<std::size_t>(paragraph) < arrivals.size()
               ? arrivals[static_cast<std::size_t>(paragraph)]
               : 0;
  }
};

// FNV-1a: enough to tell that a source changed after it was played.
std::uint64_t SourceHash(std::string_view bytes);

// Paragraphs with no arrivals are left out.
void WriteCoverage(std::ostream& out, const Coverage& coverage);

// False, with what is wrong and on which line, when the text is not a
// coverage file of this version.
bool ReadCoverage(std::istream& in, Coverage& coverage, std::string& problem);

}  // namespace qv::map
