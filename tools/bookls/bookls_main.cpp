// bookls: the book language server, over standard input and output.
//
// An editor starts it and speaks the language server protocol to it: it
// publishes bookc's and booklint's diagnostics for every book source the
// editor opens, changes or saves, and leads from a command's target, a
// variable, a restart point, a picture or a sound to the directive that
// defines it (docs/authoring.md says how to hook it into an editor).
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/bookls/language_server.h"
#include "tools/bookls/message_stream.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--stdio") continue;  // what some clients pass; stdio is the only way
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: bookls [--stdio]\n"
                << "the book language server: an editor starts it and speaks LSP on its standard input and output\n";
      return 0;
    }
    std::cerr << "bookls: unknown option " << arg << "\nusage: bookls [--stdio]\n";
    return 2;
  }
  std::ios::sync_with_stdio(false);
  qv::bookls::LanguageServer server(std::cout);
  std::string body, problem;
  while (true) {
    qv::bookls::MessageRead read = qv::bookls::ReadMessage(std::cin, body, problem);
    if (read == qv::bookls::MessageRead::End) break;
    if (read == qv::bookls::MessageRead::Broken) {
      std::cerr << "bookls: " << problem << ": stopping\n";
      return 1;
    }
    if (!server.handle(body)) return server.exitCode();
  }
  return 1;  // the input ended without exit
}
