// The book lint: what a book does that the compiler accepts but a reader
// would trip over, reported in the compiler's file:line:column form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/bookc.h"
#include "tools/bookc/source.h"

namespace qv::lint {

// The lint's findings on a parsed book, warnings and errors, in the order
// of their places in the source.
std::vector<bookc::Diagnostic> LintBook(const bookc::BookSource& book);

// Everything wrong with a source: the compiler's errors, then (when its
// directives parse) the lint's findings, all in source order.
std::vector<bookc::Diagnostic> LintSource(std::string_view source, const std::string& fileName);
// The same for a file; no value when it cannot be read.
std::optional<std::vector<bookc::Diagnostic>> LintFile(const std::string& path);

}  // namespace qv::lint
