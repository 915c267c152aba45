// The book's pictures and sounds as a Win32 resource script, for windres:
// every bitmap of the bitmap table by its id, every sound of the sound table
// as a WAVE resource by its name.
#pragma once

#include <string>

#include "book/book.h"

namespace qv::bookc {

// fileDirectory is where the files named in the tables are found (the
// directory of the book source); it is put before each relative one.
// False, with the problem, when a sound name cannot be a resource name.
bool GenerateResourceScript(const Book& book, const std::string& fileDirectory, const std::string& sourceName,
                            std::string& script, std::string& problem);

}  // namespace qv::bookc
