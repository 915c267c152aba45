// A program run under a memory limit and a time limit, with what it took:
// its own peak memory (from the kernel's accounting of that one process)
// and its wall-clock time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

// Whether this program (and so the programs it tests, built alike) runs
// under the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

struct RunLimits {
  std::int64_t memoryBytes = 0;  // address space, or resident memory under the sanitizers (which need the space)
  double seconds = 0;            // wall clock; past it the program is killed
};

struct LimitedRun {
  int exitCode = -1;  // -1: it did not exit by itself (a signal, or killed at the time limit)
  bool timedOut = false;
  std::int64_t peakKilobytes = 0;  // the most resident memory it held
  double seconds = 0;
  std::string output;  // standard output and standard error, as written
};

// Runs argv[0] with argv, standard input from inputFile (empty: nothing).
LimitedRun RunWithLimits(const std::vector<std::string>& argv, const RunLimits& limits,
                         const std::string& inputFile = {});

}  // namespace qv::test
