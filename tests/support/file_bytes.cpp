/*
 * Copies the file through stream buffer iterators, which skip no whitespace as formatted reading
 * would.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace qv::test {

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qv::test
