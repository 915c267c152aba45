// The file a document's URI names.
#pragma once

#include <optional>
#include <string>

namespace qv::bookls {

// The path of a file: URI (file:///home/a/my%20book.book), percent escapes
// decoded; nothing for any other URI, one on another host, or one whose
// escapes do not read (or spell a NUL).
std::optional<std::string> PathOfFileUri(const std::string& uri);

}  // namespace qv::bookls
