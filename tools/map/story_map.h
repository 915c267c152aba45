// The story map: a book's paragraphs and the ways between them as a
// Graphviz graph, drawn by Graphviz's dot.
#pragma once

#include <string>

#include "tools/bookc/source.h"
#include "tools/map/coverage.h"

namespace qv::map {

struct MapOptions {
  int around = 0;  // not 0: only the paragraphs within `depth` ways of this one
  int depth = 3;
  // When given, each paragraph is filled by how often playthroughs arrived
  // there (a heat map) and says the count.
  const Coverage* coverage = nullptr;
};

// A map this large is laid out with dot's quicker settings (straight
// edges, fewer passes): the full layout of a whole book takes minutes.
inline constexpr int kLargeMap = 300;

// The graph in DOT: a node per paragraph (its number and title or first
// words; the start, endings, restart points, pages no way reaches and
// targets without text marked) and an edge per way, styled by its kind;
// with a coverage, the arrivals coloured onto the paragraphs.
std::string StoryMapDot(const bookc::BookSource& book, const MapOptions& options = {});

// Runs dot on a DOT file to write an SVG file. Empty on success, else what
// went wrong.
std::string RenderSvg(const std::string& dotFile, const std::string& svgFile);

}  // namespace qv::map
