/*
 * Compiles a book source for the runner, and hands the book over only when there was nothing to
 * report. The bar images are looked up on disk first, as they go into the compile options.
 */
#include "tools/runner/book_source.h"

#include <sys/stat.h>

#include <vector>

namespace qv::runner {

namespace {

constexpr int kFirstBarImage = 1107;
constexpr int kLastBarImage = 1115;

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bookc::CompileOptions RunnerCompileOptions(const std::string& resourceDir) {
  bookc::CompileOptions options;
  for (int id = kFirstBarImage; id <= kLastBarImage; ++id) {
    std::string file = resourceDir + "/bar/" + std::to_string(id) + ".bmp";
    // An image that is missing, or is no regular file, is left out without a message.
    if (IsFile(file)) options.readerBitmaps.emplace_back(id, file);
  }
  return options;
}

std::unique_ptr<bookc::CompiledBook> CompileRunnerBook(const std::string& path, const std::string& resourceDir,
                                                       std::ostream& errors) {
  std::vector<bookc::Diagnostic> diagnostics;
  std::unique_ptr<bookc::CompiledBook> book =
      bookc::CompileBookFile(path, diagnostics, RunnerCompileOptions(resourceDir));
  for (const bookc::Diagnostic& d : diagnostics) errors << d.text() << "\n";
  // One diagnostic of whatever kind is enough to refuse the book.
  if (!diagnostics.empty()) return nullptr;
  return book;
}

}  // namespace qv::runner
