// The resource script of a book's bitmaps and sounds, as windres reads it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixture_book.h"
#include "tools/bookc/resource_script.h"

namespace qv::bookc {
namespace {

// Keeps the script's statements in their order and drops blank lines and comments, so that the
// comparisons do not depend on how the script is commented. Searching back from position 0 can
// match only at the start, so a "//" inside a file name does not drop its line.
std::vector<std::string> StatementLines(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.rfind("//", 0) != 0) lines.push_back(line);
  return lines;
}

TEST(ResourceScript, ListsEveryBitmapByIdAndEverySoundByName) {
  auto compiled = test::MakeBook({});
  std::string script, problem;
  ASSERT_TRUE(GenerateResourceScript(compiled->book(), "/books/test", "test.book", script, problem)) << problem;
  // In id order: 1703 and 1704 come after the bar's images.
  std::vector<std::string> expected = {R"(1100 BITMAP "/books/test/images/40x30.bmp")"};
  // Nine ids share one image file, and each still needs a statement of its own.
  for (int id = 1107; id <= 1115; ++id) expected.push_back(std::to_string(id) + R"( BITMAP "/books/test/images/bar.bmp")");
  expected.push_back(R"(1703 BITMAP "/books/test/images/100x50.bmp")");
  expected.push_back(R"(1704 BITMAP "/books/test/images/300x20.bmp")");
  for (const char* name : {"IMPGIGGLE", "LIGHTNING", "VAMPIREHISS"})
    expected.push_back(std::string(name) + R"( WAVE "/books/test/sounds/beep.wav")");
  EXPECT_EQ(StatementLines(script), expected);
  // None of the statements expected above contains "test.book", so this searches the whole script,
  // including the comments that StatementLines drops.
  EXPECT_NE(script.find("test.book"), std::string::npos) << "the script names its source";
}

// One file name, the directory it is resolved against, and the exact text expected in the
// statement, with its enclosing quotes.
struct FileCase {
  const char* name;
  const char* directory;
  const char* file;
  const char* written;
};

TEST(ResourceScript, WritesFileNamesAsWindresReadsThem) {
  const FileCase cases[] = {
      {"relative to the book", "/b", "pictures/door.bmp", R"("/b/pictures/door.bmp")"},
      {"a step up is resolved", "/b/book", "../pictures/door.bmp", R"("/b/pictures/door.bmp")"},
      {"an absolute name is kept", "/b", "/art/door.bmp", R"("/art/door.bmp")"},
      {"spaces stay inside the quotes", "/my books", "old door.bmp", R"("/my books/old door.bmp")"},
      {"a double quote is doubled", "/b", "say \"hi\".bmp", R"("/b/say ""hi"".bmp")"},
      {"a backslash is escaped", "/b", "a\\b.bmp", R"("/b/a\\b.bmp")"},
      {"no directory leaves the name as written", "", "door.bmp", R"("door.bmp")"},
  };
  for (const FileCase& c : cases) {
    // The same file name goes through a bitmap and a sound, so both kinds of statement must quote
    // and escape it alike. For say "hi".bmp under /b, each inner quote comes out as two.
    BitmapResource bitmap{1100, 1, 1, c.file};
    SoundResource sound{"DOOR", c.file};
    // The book only points at these two locals, so they have to live until the script has been
    // generated.
    Book book;
    book.bitmaps = &bitmap;
    book.bitmapCount = 1;
    book.sounds = &sound;
    book.soundCount = 1;
    std::string script, problem;
    ASSERT_TRUE(GenerateResourceScript(book, c.directory, "x.book", script, problem)) << c.name;
    std::vector<std::string> expected = {std::string("1100 BITMAP ") + c.written,
                                         std::string("DOOR WAVE ") + c.written};
    EXPECT_EQ(StatementLines(script), expected) << c.name;
  }
}

// The first sound has an acceptable name, so the refusal must come from checking the second. One
// bad name makes the whole call fail, and the problem text has to say which name it was.
TEST(ResourceScript, RefusesASoundNameThatWouldReadAsANumber) {
  SoundResource sounds[] = {{"DOOR", "door.wav"}, {"1DOOR", "door.wav"}};
  Book book;
  book.sounds = sounds;
  book.soundCount = 2;
  std::string script, problem;
  EXPECT_FALSE(GenerateResourceScript(book, "/b", "x.book", script, problem));
  EXPECT_NE(problem.find("1DOOR"), std::string::npos) << problem;
}

}  // namespace
}  // namespace qv::bookc
