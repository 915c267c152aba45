// Go to definition in a book source: from what a command or a table names
// to the directive that defines it.
#pragma once

#include <optional>

#include "tools/bookc/source.h"

namespace qv::bookls {

// The place of the directive that defines what stands at `at`: a command's
// target (its `@paragraph` line), a variable `%v`, a restart point `*k`, a
// picture or a sound; in the tables, a `P13` paragraph. Nothing when
// nothing is named there, or what is named is not defined.
std::optional<bookc::Location> FindDefinition(const bookc::BookSource& book, bookc::Location at);

}  // namespace qv::bookls
