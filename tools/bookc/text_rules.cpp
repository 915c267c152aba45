/*
 * Words the complaints about characters and reserved ids, drawing on the same character set and
 * image table as the inline tests in the header.
 */
#include "tools/bookc/text_rules.h"

#include <cstdio>

namespace qv::bookc {

// The bars are named by the table's first and last entries alone, so the message is true only
// while kBarImages runs upwards without gaps.
std::string ReaderBitmapIds() {
  constexpr std::size_t kBars = sizeof kBarImages / sizeof kBarImages[0];
  return std::to_string(kBarImages[0]) + " to " + std::to_string(kBarImages[kBars - 1]) + " and " +
         std::to_string(kIconImage);
}

std::string BadCharacterMessage(char c) {
  const char* rule = "text is printable ASCII from the space to '}'";
  if (c == '\t') return std::string("a tab is not allowed here (tabs and line breaks are commands): ") + rule;
  char code[8];
  // Going through unsigned char stops a negative char from sign-extending: byte 0xE2 prints as
  // 0xE2, not 0xFFFFFFE2, which would not fit.
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
  if (c == '~') return std::string("'~' is not allowed: ") + rule;
  return std::string("character ") + code + " is not allowed: " + rule;
}

void ReportBadCharacters(const std::string& file, const PlacedText& text, const std::string& what,
                         std::vector<Diagnostic>& diagnostics) {
  int reportedLine = 0;
  for (std::size_t i = 0; i < text.text.size(); ++i) {
    if (IsBookCharacter(text.text[i]) || text.at[i].line == reportedLine) continue;
    reportedLine = text.at[i].line;
    diagnostics.push_back(MakeDiagnostic(file, text.at[i], what + ": " + BadCharacterMessage(text.text[i])));
  }
}

}  // namespace qv::bookc
