// Books for tests, compiled from source at run time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "book/book.h"
#include "tools/bookc/bookc.h"

namespace qv::test {

// Compiles a source; a diagnostic fails the current test (and the book is
// then empty).
std::unique_ptr<bookc::CompiledBook> CompileFixture(std::string_view source);
// A fixture file under tests/fixtures.
std::unique_ptr<bookc::CompiledBook> LoadFixture(const std::string& name);
// A book made of the standard test header and the given paragraph texts:
// paragraphs[i] becomes paragraph i + 1, nullptr leaves it without text.
// Extra directives (variables, restart points, ...) go in tables.
std::unique_ptr<bookc::CompiledBook> MakeBook(std::initializer_list<const char*> paragraphs,
                                              std::string_view tables = {});

}  // namespace qv::test
