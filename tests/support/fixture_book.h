// Books for tests, compiled from source at run time.
//
// Every fixture book is compiled as if it lay in tests/fixtures (so its
// files are named relative to that folder) and carries the reader's own
// bitmaps 1107 to 1115, each 40 x 22 pixels (images/bar.bmp).
//
// MakeBook's standard test header:
//   @title Test Book          @copyright 2026 Test Holder
//   @language English         @author Test Author
//   @blurb A book for tests.  @web https://example.org/test
//   @contact readers@example.org                @support support@example.org
//   @presenter-picture 0      @title-picture 1
// and its standard tables:
//   picture 0: bitmap 1100, 40 x 30 pixels (images/40x30.bmp), nominal 27 x 20
//   picture 1: bitmap 1703, 100 x 50 pixels (images/100x50.bmp), nominal 67 x 33
//   picture 2: bitmap 1704, 300 x 20 pixels (images/300x20.bmp), nominal 200 x 13
//   sound 0 IMPGIGGLE, 1 LIGHTNING, 2 VAMPIREHISS (all sounds/beep.wav)
//   no variables and no restart points: add them with tables, e.g.
//     "@variable 0 Lamp text describe P2 values unlit lit\n@restart 0 P4\n"
//   (more pictures go on from index 3 with bitmap ids of your own, such as 1705).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "book/book.h"
#include "tools/bookc/bookc.h"

namespace qv::test {

// A file under tests/fixtures, by its name relative to that folder.
std::string FixturePath(const std::string& name);
// The options every fixture book is compiled with: the reader's bitmaps.
bookc::CompileOptions FixtureOptions();

// Compiles a source; a diagnostic fails the current test (and the book is
// then empty).
std::unique_ptr<bookc::CompiledBook> CompileFixture(std::string_view source);
// A fixture file under tests/fixtures.
std::unique_ptr<bookc::CompiledBook> LoadFixture(const std::string& name);
// A book made of the standard test header and the given paragraph texts:
// paragraphs[i] becomes paragraph i + 1, nullptr leaves it without text.
// Paragraphs 2 to 5, which every book needs, get the text "<G>" when the
// list does not reach them (do not pass nullptr for them). The book has as
// many paragraphs as the list, at least 5, or more when tables writes
// @paragraph directives beyond them or its own @paragraphs N (every target
// written in a command must lead inside the book: for <M "Go" 1188> give
// "@paragraphs 1189"). Extra directives (variables, restart points, more
// pictures, more paragraphs) go in tables.
std::unique_ptr<bookc::CompiledBook> MakeBook(std::initializer_list<const char*> paragraphs,
                                              std::string_view tables = {});

// The source MakeBook compiles, for tests that want to change it first.
std::string MakeBookSource(std::initializer_list<const char*> paragraphs, std::string_view tables = {});

}  // namespace qv::test
