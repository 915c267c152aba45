// A book source loaded for playthroughs: compiled as the scripted runner
// compiles it (so that a replay meets the same pages), with its endings.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tools/bookc/bookc.h"
#include "tools/lint/story_graph.h"

namespace qv::play {

// Where a paragraph stands for random playthroughs, by the story graph.
enum class Reach : std::uint8_t {
  None,       // no way leads there at all (booklint says so)
  NotPlayed,  // only the menu's pages, or a way on from an ending, lead there
  Playable,   // from paragraph 2 by ways that can be taken, not past an ending
};

struct PlayBook {
  std::unique_ptr<bookc::CompiledBook> compiled;
  std::vector<char> endings;  // by paragraph number: marked `@paragraph N ending`
  std::vector<Reach> reach;  // by paragraph number
  std::uint64_t sourceHash = 0;  // of the source's bytes (map::SourceHash)
};

// nullptr compiled, with the problems written to errors, when the source
// does not compile. resourceDir holds the reader's own images (bar/).
PlayBook LoadPlayBook(const std::string& path, const std::string& resourceDir, std::ostream& errors);

// By paragraph number, as endings.
std::vector<Reach> PlaythroughReach(const lint::StoryGraph& graph, const std::vector<char>& endings);

}  // namespace qv::play
