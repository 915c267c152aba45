/*
 * Checks the scheme and host of a URI, then decodes the rest byte by byte into a path, giving up
 * on the first escape it cannot read.
 */
#include "tools/bookls/file_uri.h"

namespace qv::bookls {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PathOfFileUri(const std::string& uri) {
  const std::string scheme = "file://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  std::string rest = uri.substr(scheme.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return std::nullopt;
  std::string host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  std::string path;
  for (std::size_t i = slash; i < rest.size(); ++i) {
    char c = rest[i];
    // A query or fragment is not part of the path; a literal '?' or '#' in a name arrives escaped.
    if (c == '?' || c == '#') break;
    if (c != '%') {
      path.push_back(c);
      continue;
    }
    // Both digits must lie within the string, so a cut escape such as "%4" at the end yields -1
    // and is refused.
    int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    int low = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // %20 gives 2 * 16 + 0 = 32, a space. A multi-byte character arrives as several escapes, and
    // each adds one byte.
    path.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return path;
}

}  // namespace qv::bookls
