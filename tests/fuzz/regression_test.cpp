// Every committed fuzz input, seeds and the inputs that once made a fault,
// through the same targets the fuzzers drive. A fault that comes back shows
// as a crash or, in the sanitizer build, as its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_directory.h"

namespace qv::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;  // its folder under corpus/ and crashes/
  void (*run)(const std::uint8_t*, std::size_t);
};

std::vector<fs::path> InputsOf(const char* name) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "crashes"}) {
    fs::path dir = fs::path(QV_FUZZ_DIR) / kind / name;
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.' && e.path().filename() != "README.md")
        inputs.push_back(e.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, RunWithoutFault) {
  std::vector<fs::path> inputs = InputsOf(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no committed inputs for " << GetParam().name;
  for (const fs::path& path : inputs) {
    SCOPED_TRACE(path.string());
    std::string read = qv::test::ReadFileBytes(path.string());
    std::vector<std::uint8_t> bytes(read.begin(), read.end());
    qv::test::ScratchDirectory scratch;  // the state file lives in the current directory
    GetParam().run(bytes.data(), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values(Target{"book_source", CompileBookSource}, Target{"paragraph", PlayParagraph},
                                           Target{"state_file", LoadStateFile}),
                         test::CaseName());

}  // namespace
}  // namespace qv::fuzz
