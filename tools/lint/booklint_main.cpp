// booklint [--werror] SOURCE...
//
// Lints book sources: every finding goes to standard output as
// file:line:column: warning|error: message, in source order. The exit code
// is 1 when there was an error (with --werror, any finding), 2 when a
// source cannot be read or the command line is wrong, else 0.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/lint/lint.h"

int main(int argc, char** argv) {
  bool werror = false;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--werror") {
      werror = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << "usage: booklint [--werror] SOURCE...\n";
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "booklint: unknown option " << arg << "\nusage: booklint [--werror] SOURCE...\n";
      return 2;
    } else {
      sources.push_back(arg);
    }
  }
  if (sources.empty()) {
    std::cerr << "booklint: no book source given\nusage: booklint [--werror] SOURCE...\n";
    return 2;
  }
  int errors = 0, warnings = 0;
  for (const std::string& source : sources) {
    auto findings = qv::lint::LintFile(source);
    if (!findings) {
      std::cerr << source << ": error: cannot be read\n";
      return 2;
    }
    for (const qv::bookc::Diagnostic& d : *findings) {
      std::cout << d.text() << "\n";
      (d.severity == qv::bookc::Severity::Error ? errors : warnings) += 1;
    }
  }
  if (errors + warnings > 0)
    std::cerr << warnings << (warnings == 1 ? " warning, " : " warnings, ") << errors
              << (errors == 1 ? " error\n" : " errors\n");
  return errors > 0 || (werror && warnings > 0) ? 1 : 0;
}
