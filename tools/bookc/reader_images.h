// The reader's own bar images (book/reader_images.h) beside a book's
// pictures: from a directory of <id>.bmp files, as resources/bar holds them.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/bookc/bookc.h"

namespace qv::bookc {

// Adds every bar image to options as directory/<id>.bmp; the compiler
// reports each that is missing or unreadable.
void AddBarImages(CompileOptions& options, const std::string& directory);

// The options a preview compiles with: the bar images of resourceDir/bar
// that exist (a preview still opens without them: the bar then shows no
// pictures).
CompileOptions BarImageOptions(const std::string& resourceDir);

// Compiles a source at run time with the bar images of resourceDir/bar that
// exist, for a reader that previews a source (the runner, the desktop reader,
// the playthroughs). nullptr, with the diagnostics written to errors, when
// the source does not compile.
std::unique_ptr<CompiledBook> CompileWithBarImages(const std::string& path, const std::string& resourceDir,
                                                   std::ostream& errors);

}  // namespace qv::bookc
