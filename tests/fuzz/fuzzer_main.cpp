// One libFuzzer program per target: QV_FUZZ_TARGET names the function of
// fuzz_targets.h that it drives.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/scratch_directory.h"

// The state file lives in the current directory: each fuzzer process gets
// an empty one of its own.
namespace {
std::string gDirectory;
void RemoveDirectory() {
  std::remove((gDirectory + "/" + qv::test::kStateFileName).c_str());
  ::rmdir(gDirectory.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  gDirectory = std::string(tmp != nullptr ? tmp : "/tmp") + "/qv-fuzz-XXXXXX";
  if (::mkdtemp(gDirectory.data()) == nullptr || ::chdir(gDirectory.c_str()) != 0) std::abort();
  std::atexit(RemoveDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::QV_FUZZ_TARGET(data, size);
  return 0;
}
