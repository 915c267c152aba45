// A book source loaded for playthroughs: compiled as the scripted runner
// compiles it (so that a replay meets the same pages), with its endings.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tools/bookc/bookc.h"

namespace qv::play {

struct PlayBook {
  std::unique_ptr<bookc::CompiledBook> compiled;
  std::vector<char> endings;  // by paragraph number: marked `@paragraph N ending`
};

// nullptr compiled, with the problems written to errors, when the source
// does not compile. resourceDir holds the reader's own images (bar/).
PlayBook LoadPlayBook(const std::string& path, const std::string& resourceDir, std::ostream& errors);

}  // namespace qv::play
