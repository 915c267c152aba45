/*
 * Builds books for tests by running the book compiler on source text or on a fixture file.
 * MakeBook has MakeBookSource join header, tables and paragraphs into one source and passes it to
 * CompileFixture. Both CompileFixture and LoadFixture end in Checked, which turns diagnostics into
 * test failures and replaces a missing book with an empty one, so callers always get an object.
 */
#include "tests/support/fixture_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "book/reader_images.h"

namespace qv::test {
namespace {

// Leaves out the paragraph count, which MakeBookSource adds once it knows it. The closing line
// break lets the next directive start on its own line.
const char kHeader[] = R"(@title Test Book
@copyright 2026 Test Holder
@language English
@author Test Author
@presenter-picture 0
@title-picture 1
@blurb A book for tests.
@web https://example.org/test
@contact readers@example.org
@support support@example.org
@picture 0 1100 27 20 images/40x30.bmp
@picture 1 1703 67 33 images/100x50.bmp
@picture 2 1704 200 13 images/300x20.bmp
@sound 0 IMPGIGGLE sounds/beep.wav
@sound 1 LIGHTNING sounds/beep.wav
@sound 2 VAMPIREHISS sounds/beep.wav
)";

// A book with no tables at all, for a test whose source did not compile.
class EmptyBook final : public bookc::CompiledBook {
 public:
  const Book& book() const override { return book_; }

 private:
  Book book_;
};

std::unique_ptr<bookc::CompiledBook> Checked(std::unique_ptr<bookc::CompiledBook> book,
                                             const std::vector<bookc::Diagnostic>& diagnostics) {
  // These failures do not end the test, so it runs on with the book returned below. A diagnostic
  // fails the test even when a book was produced.
  for (const bookc::Diagnostic& d : diagnostics) ADD_FAILURE() << d.text();
  if (!book) return std::make_unique<EmptyBook>();
  return book;
}

// The highest number of a "@paragraph N" line in text.
int HighestParagraph(std::string_view text) {
  int highest = 0;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    // The space in the prefix keeps "@paragraphs 20" from matching, while "@paragraph 12" gives
    // 12.
    if (line.rfind("@paragraph ", 0) == 0) highest = std::max(highest, std::atoi(line.c_str() + 11));
  }
  return highest;
}

}  // namespace

std::string FixturePath(const std::string& name) { return std::string(QV_FIXTURE_DIR) + "/" + name; }

bookc::CompileOptions FixtureOptions() {
  bookc::CompileOptions options;
  // All the reader's bitmap ids share one image file.
  for (int id : kBarImages) options.readerBitmaps.emplace_back(id, FixturePath("images/bar.bmp"));
  return options;
}

std::unique_ptr<bookc::CompiledBook> CompileFixture(std::string_view source) {
  std::vector<bookc::Diagnostic> diagnostics;
  auto book = bookc::CompileBook(source, FixturePath("inline.book"), diagnostics, FixtureOptions());
  return Checked(std::move(book), diagnostics);
}

std::unique_ptr<bookc::CompiledBook> LoadFixture(const std::string& name) {
  std::vector<bookc::Diagnostic> diagnostics;
  auto book = bookc::CompileBookFile(FixturePath(name), diagnostics, FixtureOptions());
  return Checked(std::move(book), diagnostics);
}

std::string MakeBookSource(std::initializer_list<const char*> paragraphs, std::string_view tables) {
  std::string source = kHeader;
  // Two texts alone give 5 paragraphs; with "@paragraph 9" in tables they give 9.
  int count = std::max({static_cast<int>(paragraphs.size()), 5, HighestParagraph(tables)});
  // A count written in tables takes precedence, so no second one is added.
  if (tables.find("@paragraphs") == std::string_view::npos) source += "@paragraphs " + std::to_string(count) + "\n";
  source += tables;
  if (!source.empty() && source.back() != '\n') source += "\n";
  int number = 0;
  for (const char* text : paragraphs) {
    // The number advances before a null text is skipped, so later texts keep their places.
    ++number;
    if (text == nullptr) continue;
    source += "@paragraph " + std::to_string(number) + "\n" + text + "\n";
  }
  // Continues after the list: three texts get fillers 4 and 5, seven get none.
  for (++number; number <= 5; ++number) source += "@paragraph " + std::to_string(number) + "\n<G>\n";
  return source;
}

std::unique_ptr<bookc::CompiledBook> MakeBook(std::initializer_list<const char*> paragraphs, std::string_view tables) {
  return CompileFixture(MakeBookSource(paragraphs, tables));
}

}  // namespace qv::test
