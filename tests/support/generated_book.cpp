/*
 * Keeps one generated book per paragraph count for the life of the program. Made generates the
 * source at the first request for a size and compiles it only when GeneratedBook asks, so
 * GeneratedSource costs no compile. Both return references into a static map, whose entries stay
 * where they are as other sizes are added.
 */
#include "tests/support/generated_book.h"

#include <map>
#include <memory>
#include <vector>

#include "tests/support/fixture_book.h"
#include "tools/bookc/bookc.h"

namespace qv::test {
namespace {

struct Generated {
  gen::LargeBook source;
  std::unique_ptr<bookc::CompiledBook> compiled;
  std::string problem;
};

Generated& Made(std::int32_t paragraphs, bool compile) {
  static std::map<std::int32_t, Generated> made;
  Generated& g = made[paragraphs];
  if (g.source.source.empty()) {
    gen::LargeBookShape shape;
    shape.paragraphs = paragraphs;
    g.source = gen::GenerateLargeBook(shape, {"images/40x30.bmp", "sounds/beep.wav"});
  }
  // Once problem is set, this size is not compiled again; later calls get the same problem back.
  if (compile && g.compiled == nullptr && g.problem.empty()) {
    std::vector<bookc::Diagnostic> diagnostics;
    g.compiled = bookc::CompileBook(g.source.source, FixturePath("generated-" + std::to_string(paragraphs) + ".book"),
                                    diagnostics, FixtureOptions());
    if (!diagnostics.empty()) g.problem = diagnostics.front().text();
    if (g.source.source.empty()) g.problem = "the generator cannot make a book of that size";
  }
  return g;
}

}  // namespace

const gen::LargeBook& GeneratedSource(std::int32_t paragraphs) { return Made(paragraphs, false).source; }

const Book& GeneratedBook(std::int32_t paragraphs, std::string* problem) {
  static const Book empty;
  Generated& g = Made(paragraphs, true);
  if (problem != nullptr) *problem = g.problem;
  return g.compiled != nullptr ? g.compiled->book() : empty;
}

}  // namespace qv::test
