#include "tools/playthrough/play_book.h"

#include <future>

#include "tools/bookc/reader_images.h"
#include "tools/bookc/source.h"
#include "tools/lint/story_graph.h"
#include "tools/map/coverage.h"

namespace qv::play {

PlayBook LoadPlayBook(const std::string& path, const std::string& resourceDir, std::ostream& errors) {
  PlayBook b;
  // Read and parsed once, for the tables (compiled as the runner's preview
  // compiles them, so that a replay meets the same pages) and for what the
  // tables do not carry: the ending marks and the story graph.
  std::string text;
  std::vector<bookc::Diagnostic> diagnostics;
  bookc::BookSource source;
  if (!bookc::ReadBookFile(path, text, diagnostics)) {
    for (const bookc::Diagnostic& d : diagnostics) errors << d.text() << "\n";
    return b;
  }
  b.sourceHash = map::SourceHash(text);
  bookc::ParseBookSource(text, path, source, diagnostics);
  // The graph is drawn while the tables are built: both only read the
  // source, and a large book loads in little more than its compile.
  std::future<lint::StoryGraph> graph =
      std::async(std::launch::async, [&source] { return lint::BuildStoryGraph(source); });
  b.compiled = bookc::CompileParsedBook(source, diagnostics, bookc::BarImageOptions(resourceDir));
  for (const bookc::Diagnostic& d : diagnostics) errors << d.text() << "\n";
  if (b.compiled == nullptr) return b;
  std::size_t size = static_cast<std::size_t>(b.compiled->book().paragraphCount) + 1;
  b.endings.assign(size, 0);
  for (const bookc::ParagraphSource& p : source.paragraphs)
    if (p.ending && static_cast<std::size_t>(p.number) < size) b.endings[static_cast<std::size_t>(p.number)] = 1;
  b.reach = PlaythroughReach(graph.get(), b.endings);
  return b;
}

std::vector<Reach> PlaythroughReach(const lint::StoryGraph& graph, const std::vector<char>& endings) {
  std::vector<Reach> reach(endings.size(), Reach::None);
  for (std::size_t n = 1; n < reach.size(); ++n)
    if (n < graph.inStory.size() && graph.reached(static_cast<int>(n))) reach[n] = Reach::NotPlayed;
  auto inside = [&](int n) { return n >= 1 && static_cast<std::size_t>(n) < reach.size(); };
  // The ways out of each paragraph, gathered once (edges sorted by where
  // they start, in a counting sort), so that the walk looks at each edge
  // once: linear in paragraphs and edges.
  std::vector<std::size_t> first(reach.size() + 1, 0);
  for (const lint::StoryEdge& e : graph.edges)
    if (e.possible && inside(e.from) && inside(e.to)) ++first[static_cast<std::size_t>(e.from) + 1];
  for (std::size_t n = 1; n < first.size(); ++n) first[n] += first[n - 1];
  std::vector<int> to(first.back());
  std::vector<std::size_t> filled(first.begin(), first.end() - 1);
  for (const lint::StoryEdge& e : graph.edges)
    if (e.possible && inside(e.from) && inside(e.to)) to[filled[static_cast<std::size_t>(e.from)]++] = e.to;

  if (!inside(2)) return reach;
  std::vector<int> todo{2};
  reach[2] = Reach::Playable;
  while (!todo.empty()) {
    auto n = static_cast<std::size_t>(todo.back());
    todo.pop_back();
    if (endings[n]) continue;  // a playthrough stops there
    for (std::size_t i = first[n]; i < first[n + 1]; ++i) {
      auto t = static_cast<std::size_t>(to[i]);
      if (reach[t] == Reach::Playable) continue;
      reach[t] = Reach::Playable;
      todo.push_back(to[i]);
    }
  }
  return reach;
}

}  // namespace qv::play
