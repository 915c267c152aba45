// The checks of a paragraph's text against the reader's capacities and the
// book's tables.
#pragma once

#include <string>
#include <vector>

#include "tools/bookc/source.h"

namespace qv::bookc {

struct TextContext {
  int paragraphs = 0;
  int variables = 0;
  int restartPoints = 0;
  int pictures = 0;
  int sounds = 0;
  std::vector<int> valueLengths;        // per variable: the longest text <l %v> shows
  std::vector<int> restartNameLengths;  // per restart point
};

void CheckParagraphText(const std::string& file, const ParagraphSource& paragraph, const TextContext& context,
                        std::vector<Diagnostic>& diagnostics);

}  // namespace qv::bookc
