// A book source compiled at run time for the runner, with the reader's own
// bar images beside its pictures.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/bookc/bookc.h"

namespace qv::runner {

// The options the runner compiles with: the bar images
// resources/bar/1107.bmp to 1115.bmp under resourceDir that exist.
bookc::CompileOptions RunnerCompileOptions(const std::string& resourceDir);

// The bar images resources/bar/1107.bmp to 1115.bmp under resourceDir that
// exist are added to the book's bitmaps. nullptr, with the diagnostics
// written to errors, when the source does not compile.
std::unique_ptr<bookc::CompiledBook> CompileRunnerBook(const std::string& path, const std::string& resourceDir,
                                                       std::ostream& errors);

// Where a preview of the book source at path keeps its state file unless
// told otherwise: a directory of its own, so that a preview never opens,
// locks or overwrites a player's save of the carried book, which has the
// same name:
//   ${XDG_STATE_HOME:-$HOME/.local/state}/gamebook-reader/previews/NAME-HASH
// NAME is the source's file name without its extension, HASH is made from
// its absolute path. The directory is made (mode 0700) when it is missing;
// "" with problem set when it cannot be.
std::string PreviewDirectory(const std::string& path, std::string& problem);

}  // namespace qv::runner
