// A whole file read into a string, for tests that compare or parse files.
#pragma once

#include <string>

namespace qv::test {

// The file's bytes as they stand (binary mode), or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace qv::test
