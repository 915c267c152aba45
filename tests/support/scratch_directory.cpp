/*
 * Gives a test a new directory as its working directory and takes it away afterwards. The
 * constructor remembers the old directory before it changes, and the destructor goes back there
 * first and then deletes. The file methods build on path_, so they still reach the directory if
 * the test changes into another.
 */
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/support/file_bytes.h"

namespace qv::test {

ScratchDirectory::ScratchDirectory() {
  std::error_code error;
  previous_ = std::filesystem::current_path(error).string();
  std::string pattern = (std::filesystem::temp_directory_path(error) / "qv-test-XXXXXX").string();
  // mkdtemp writes the name it made over the XXXXXX. On failure path_ stays empty, which keeps the
  // destructor from removing anything.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
    return;
  }
  path_ = pattern;
  std::filesystem::current_path(path_, error);
  if (error) ADD_FAILURE() << "cannot change into " << path_ << ": " << error.message();
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code error;
  if (!previous_.empty()) std::filesystem::current_path(previous_, error);
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

std::string ScratchDirectory::read(const std::string& name) const {
  return ReadFileBytes(path_ + "/" + name);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool ScratchDirectory::exists(const std::string& name) const {
  std::error_code error;
  return std::filesystem::exists(path_ + "/" + name, error);
}

}  // namespace qv::test
