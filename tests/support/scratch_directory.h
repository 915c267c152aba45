// A fresh, empty working directory for one test: the reader's state file
// lives in the current directory, so each test runs in its own.
#pragma once

#include <string>

namespace qv::test {

// The reader's state file, in the current directory.
inline constexpr const char* kStateFileName = "QVN3Grellhaven_Zevi.dat";

class ScratchDirectory {
 public:
  // Makes the directory and changes into it.
  ScratchDirectory();
  // Changes back and removes the directory with everything in it.
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  // A file in it: its bytes, or an empty string when it does not exist.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace qv::test
