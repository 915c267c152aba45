/*
 * Runs one program in a child process and measures it. The strings and pointer arrays for the new
 * program are built before the fork, since the child may allocate nothing; it only redirects its
 * streams, sets the memory limit and calls execve. The parent polls until the child is reaped,
 * killing it once if it overstays, and then reads the output back from a temporary file. A file,
 * unlike a pipe, cannot fill up and block the child while nobody is reading.
 */
#include "tests/scale/limited_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/support/file_bytes.h"

namespace qv::test {
namespace {

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void Exec(char* const* argv, char* const* environment, const RunLimits& limits, const char* input,
                       const char* output) {
  int in = ::open(input, O_RDONLY);
  int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // A stream that cannot be opened and a program that cannot be started both reach the caller as
  // exit code 127.
  if (in < 0 || out < 0) ::_exit(127);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  if (!kAddressSanitizer) {
    struct rlimit memory {};
    memory.rlim_cur = memory.rlim_max = static_cast<rlim_t>(limits.memoryBytes);
    ::setrlimit(RLIMIT_AS, &memory);
  }
  ::execve(argv[0], argv, environment);
  ::_exit(127);
}

// The environment, where the address sanitizer's options gain the bound on
// resident memory: the sanitizers reserve far more address space than they
// use, so under them the bound is the one the sanitizer itself keeps.
std::vector<std::string> Environment(const RunLimits& limits) {
  std::vector<std::string> environment;
  std::string asan = "ASAN_OPTIONS=";
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    if (entry.rfind(asan, 0) == 0) {
      // Options already set are kept in front: ASAN_OPTIONS=a=1 with a limit of 4096 MiB becomes
      // ASAN_OPTIONS=a=1:hard_rss_limit_mb=4096.
      asan = entry + ":";
    } else {
      environment.push_back(entry);
    }
  }
  environment.push_back(asan + "hard_rss_limit_mb=" + std::to_string(limits.memoryBytes >> 20));
  return environment;
}

// The pointers borrow from texts, which must outlive them unchanged; execve finds the end by the
// closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

LimitedRun RunWithLimits(const std::vector<std::string>& argv, const RunLimits& limits, const std::string& inputFile) {
  LimitedRun run;
  char outputName[] = "/tmp/qv-limited-run-XXXXXX";
  int made = ::mkstemp(outputName);
  if (made < 0 || argv.empty()) return run;
  ::close(made);
  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = Environment(limits);
  std::vector<char*> args = Pointers(arguments);
  std::vector<char*> env = Pointers(environment);
  std::string input = inputFile.empty() ? "/dev/null" : inputFile;

  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) Exec(args.data(), env.data(), limits, input.c_str(), outputName);
  if (child < 0) return run;
  int status = 0;
  struct rusage usage {};
  for (;;) {
    pid_t done = ::wait4(child, &status, WNOHANG, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done == child) break;
    if (done < 0) return run;
    if (!run.timedOut && run.seconds > limits.seconds) {
      // The loop goes on after the kill, because wait4 still has to collect the child and its
      // usage.
      run.timedOut = true;
      ::kill(child, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.exitCode = !run.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKilobytes = usage.ru_maxrss;
  run.output = ReadFileBytes(outputName);
  std::remove(outputName);
  return run;
}

}  // namespace qv::test
