// qv_print_paragraph [PARAGRAPH]: the assembled text of a paragraph of the
// carried book (paragraph 2, the start, when none is given).
#include <cstdio>
#include <cstdlib>

#include "book/assembly.h"
#include "book/data/carried_book.h"

int main(int argc, char** argv) {
  long paragraph = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2;
  qv::TextBuffer buffer;
  switch (qv::AssembleText(qv::CarriedBook(), static_cast<std::int32_t>(paragraph), buffer)) {
    case qv::AssemblyResult::Assembled:
      std::printf("%s\n", buffer.text);
      return 0;
    case qv::AssemblyResult::NoText:
      std::fprintf(stderr, "Paragraph %ld does not exist\n", paragraph);
      return 1;
    case qv::AssemblyResult::TooManyWords:
      std::fprintf(stderr, "Paragraph %ld has too many words\n", paragraph);
      return 1;
  }
  return 1;
}
