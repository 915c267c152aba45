#include <string_view>
#include <vector>

#include "book/assembly.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tools/bookc/bookc.h"
#include "tools/lint/lint.h"

namespace qv::fuzz {

void CompileBookSource(const std::uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  // The lint reads what an editor holds, half written: it must take any source.
  lint::LintSource(source, "fuzz.book");
  std::vector<bookc::Diagnostic> diagnostics;
  bookc::CompileOptions options;
  options.readImageFiles = false;
  auto compiled = bookc::CompileBook(source, "fuzz.book", diagnostics, options);
  if (compiled == nullptr) return;
  // A book that compiles must hold tables the reader can read whole.
  const Book& book = compiled->book();
  TextBuffer buffer;
  for (std::int32_t p = 1; p <= book.paragraphCount; ++p) AssembleText(book, p, buffer);
  bookc::GenerateSource(book, "fuzz.book");
}

}  // namespace qv::fuzz
