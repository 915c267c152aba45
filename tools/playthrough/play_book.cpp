#include "tools/playthrough/play_book.h"

#include <fstream>
#include <iterator>

#include "tools/bookc/source.h"
#include "tools/runner/book_source.h"

namespace qv::play {

PlayBook LoadPlayBook(const std::string& path, const std::string& resourceDir, std::ostream& errors) {
  PlayBook b;
  b.compiled = runner::CompileRunnerBook(path, resourceDir, errors);
  if (b.compiled == nullptr) return b;
  // The tables do not carry the ending marks: they come from the source.
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bookc::BookSource source;
  std::vector<bookc::Diagnostic> ignored;  // the compile above reported them
  bookc::ParseBookSource(text, path, source, ignored);
  b.endings.assign(static_cast<std::size_t>(b.compiled->book().paragraphCount) + 1, 0);
  for (const bookc::ParagraphSource& p : source.paragraphs)
    if (p.ending && static_cast<std::size_t>(p.number) < b.endings.size()) b.endings[static_cast<std::size_t>(p.number)] = 1;
  return b;
}

}  // namespace qv::play
