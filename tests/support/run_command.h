// Runs a shell command line for a test and gives back what it printed.
#pragma once

#include <string>

namespace qv::test {

struct CommandOutcome {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string output;  // standard output, and standard error when the command sends it there (2>&1)
};

CommandOutcome RunCommand(const std::string& commandLine);

}  // namespace qv::test
