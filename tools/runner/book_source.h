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

}  // namespace qv::runner
