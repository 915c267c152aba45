// Where a preview of a book source keeps its state file.
#pragma once

#include <string>

namespace qv::bookc {

// Where a preview of the book source at path keeps its state file unless
// told otherwise: a directory of its own, so that a preview never opens,
// locks or overwrites a player's save of the carried book, which has the
// same name:
//   ${XDG_STATE_HOME:-$HOME/.local/state}/gamebook-reader/previews/NAME-HASH
// NAME is the source's file name without its extension, HASH is made from
// its absolute path. The directory is made (mode 0700) when it is missing;
// "" with problem set when it cannot be.
std::string PreviewDirectory(const std::string& path, std::string& problem);

}  // namespace qv::bookc
