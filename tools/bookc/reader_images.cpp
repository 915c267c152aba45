/*
 * Gives the compiler the reader's bar images, files named by id such as 7.bmp, and compiles a book
 * with them.
 */
#include "tools/bookc/reader_images.h"

#include <sys/stat.h>

#include <vector>

#include "book/reader_images.h"

namespace qv::bookc {

namespace {

std::string BarImageFile(const std::string& directory, std::int32_t id) {
  return directory + "/" + std::to_string(id) + ".bmp";
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Adds an entry for every id without looking for the file, unlike BarImageOptions, which leaves
// out the missing ones.
void AddBarImages(CompileOptions& options, const std::string& directory) {
  for (std::int32_t id : kBarImages) options.readerBitmaps.emplace_back(id, BarImageFile(directory, id));
}

CompileOptions BarImageOptions(const std::string& resourceDir) {
  CompileOptions options;
  for (std::int32_t id : kBarImages) {
    std::string file = BarImageFile(resourceDir + "/bar", id);
    if (IsFile(file)) options.readerBitmaps.emplace_back(id, file);
  }
  return options;
}

std::unique_ptr<CompiledBook> CompileWithBarImages(const std::string& path, const std::string& resourceDir,
                                                   std::ostream& errors) {
  std::vector<Diagnostic> diagnostics;
  std::unique_ptr<CompiledBook> book = CompileBookFile(path, diagnostics, BarImageOptions(resourceDir));
  for (const Diagnostic& d : diagnostics) errors << d.text() << "\n";
  // One diagnostic is enough to withhold the book, even if the compiler returned one; a caller
  // must check for null.
  if (!diagnostics.empty()) return nullptr;
  return book;
}

}  // namespace qv::bookc
