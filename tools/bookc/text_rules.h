// Small rules shared by the parser and the checks.
#pragma once

#include <string>
#include <vector>

#include "book/reader_images.h"
#include "tools/bookc/source.h"

namespace qv::bookc {

// Everything that reaches the reader is printable ASCII from the space to '}'.
inline bool IsBookCharacter(char c) { return c >= ' ' && c <= '}'; }

// Why c may not stand in a text, e.g. "a tab is not allowed here: ...".
std::string BadCharacterMessage(char c);

// One diagnostic per line of the text that holds a character outside the
// book's set; what names the text ("@title", "paragraph 12").
void ReportBadCharacters(const std::string& file, const PlacedText& text, const std::string& what,
                         std::vector<Diagnostic>& diagnostics);

// The reader's own bitmap ids (book/reader_images.h): the control bar and
// help page images and the icon.
inline bool IsReaderBitmapId(int id) {
  if (id == kIconImage) return true;
  for (std::int32_t bar : kBarImages)
    if (id == bar) return true;
  return false;
}
// The same, as a message names them: "1107 to 1115 and 420".
std::string ReaderBitmapIds();

}  // namespace qv::bookc
