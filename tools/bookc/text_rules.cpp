#include "tools/bookc/text_rules.h"

#include <cstdio>

#include "tools/bookc/utf8.h"

namespace qv::bookc {

std::string ReaderBitmapIds() {
  constexpr std::size_t kBars = sizeof kBarImages / sizeof kBarImages[0];
  return std::to_string(kBarImages[0]) + " to " + std::to_string(kBarImages[kBars - 1]) + " and " +
         std::to_string(kIconImage);
}

namespace {

// What to write instead of the characters a book most often holds by
// accident: typographic quotes and dashes, the ellipsis, a no-break space.
const char* PlainForm(char32_t code) {
  switch (code) {
    case 0x2018: case 0x2019: return "'";
    case 0x201C: case 0x201D: return "\"";
    case 0x2013: case 0x2014: return "- or --";
    case 0x2026: return "...";
    case 0x00A0: return "a space";
    default: return nullptr;
  }
}

}  // namespace

std::string BadCharacterMessage(std::string_view text, std::size_t i) {
  const char* rule = "text is printable ASCII from the space to '}'";
  char c = text[i];
  if (c == '\t') return std::string("a tab is not allowed here (tabs and line breaks are commands): ") + rule;
  if (c == '~') return std::string("'~' is not allowed: ") + rule;
  char32_t code = 0;
  if (Utf8Sequence(text, i, &code) > 0) {
    // A control character is named only by its number, which shows nothing on a terminal.
    std::string named = code < 0xA0 ? CodePointName(code) + " (a control character)"
                                    : "'" + std::string(text.substr(i, Utf8Sequence(text, i, &code))) + "' (" +
                                          CodePointName(code) + ")";
    const char* plain = PlainForm(code);
    return named + " is not allowed: " + rule + (plain != nullptr ? std::string("; write ") + plain + " instead" : "");
  }
  auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80) return CodePointName(byte) + " (a control character) is not allowed: " + rule;
  char code8[8];
  std::snprintf(code8, sizeof code8, "0x%02X", static_cast<unsigned>(byte));
  return std::string("byte ") + code8 + " is not UTF-8 text, and is not allowed: " + rule;
}

void ReportBadCharacters(const std::string& file, const PlacedText& text, const std::string& what,
                         std::vector<Diagnostic>& diagnostics) {
  int reportedLine = 0;
  for (std::size_t i = 0; i < text.text.size(); ++i) {
    if (IsBookCharacter(text.text[i]) || text.at[i].line == reportedLine) continue;
    reportedLine = text.at[i].line;
    diagnostics.push_back(MakeDiagnostic(file, text.at[i], what + ": " + BadCharacterMessage(text.text, i)));
  }
}

}  // namespace qv::bookc
