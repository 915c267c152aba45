#include "tools/playthrough/play_book.h"

#include <fstream>
#include <iterator>

#include "tools/bookc/reader_images.h"
#include "tools/bookc/source.h"
#include "tools/lint/story_graph.h"
#include "tools/map/coverage.h"

namespace qv::play {

PlayBook LoadPlayBook(const std::string& path, const std::string& resourceDir, std::ostream& errors) {
  PlayBook b;
  b.compiled = bookc::CompileWithBarImages(path, resourceDir, errors);
  if (b.compiled == nullptr) return b;
  // The tables do not carry the ending marks: they come from the source.
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  b.sourceHash = map::SourceHash(text);
  bookc::BookSource source;
  std::vector<bookc::Diagnostic> ignored;  // the compile above reported them
  bookc::ParseBookSource(text, path, source, ignored);
  std::size_t size = static_cast<std::size_t>(b.compiled->book().paragraphCount) + 1;
  b.endings.assign(size, 0);
  for (const bookc::ParagraphSource& p : source.paragraphs)
    if (p.ending && static_cast<std::size_t>(p.number) < size) b.endings[static_cast<std::size_t>(p.number)] = 1;
  b.reach = PlaythroughReach(lint::BuildStoryGraph(source), b.endings);
  return b;
}

std::vector<Reach> PlaythroughReach(const lint::StoryGraph& graph, const std::vector<char>& endings) {
  std::vector<Reach> reach(endings.size(), Reach::None);
  for (std::size_t n = 1; n < reach.size(); ++n)
    if (static_cast<int>(n) < static_cast<int>(graph.inStory.size()) && graph.reached(static_cast<int>(n)))
      reach[n] = Reach::NotPlayed;
  auto inside = [&](int n) { return n >= 1 && static_cast<std::size_t>(n) < reach.size(); };
  std::vector<int> todo{2};
  reach[2] = Reach::Playable;
  while (!todo.empty()) {
    int n = todo.back();
    todo.pop_back();
    if (endings[static_cast<std::size_t>(n)]) continue;  // a playthrough stops there
    for (const lint::StoryEdge& e : graph.edges) {
      if (e.from != n || !e.possible || !inside(e.to) || reach[static_cast<std::size_t>(e.to)] == Reach::Playable)
        continue;
      reach[static_cast<std::size_t>(e.to)] = Reach::Playable;
      todo.push_back(e.to);
    }
  }
  return reach;
}

}  // namespace qv::play
