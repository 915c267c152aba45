/*
 * Runs a command line through the shell and reads its output to the end before pclose waits for
 * it, so that a full pipe cannot hold the command up.
 */
#include "tests/support/run_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace qv::test {

CommandOutcome RunCommand(const std::string& commandLine) {
  CommandOutcome outcome;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) outcome.output.append(buf, n);
  int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace qv::test
