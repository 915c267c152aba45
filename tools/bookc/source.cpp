#include "tools/bookc/source.h"

#include <algorithm>
#include <cstdio>

#include "tools/bookc/utf8.h"

namespace qv::bookc {

int BookSource::paragraphTotal() const {
  if (paragraphCount.valid) return static_cast<int>(paragraphCount.value);
  int highest = 0;
  for (const ParagraphSource& p : paragraphs) highest = std::max(highest, p.number);
  return highest;
}

void PlacedText::appendLine(std::string_view line, Location start) {
  if (!text.empty()) {
    Location before = at.back();
    append(' ', {before.line, before.column + 1});
  }
  for (std::size_t i = 0; i < line.size(); ++i) append(line[i], {start.line, start.column + static_cast<int>(i)});
}

Location PlacedText::place(std::size_t i) const {
  if (i < at.size()) return at[i];
  if (at.empty()) return {};
  return {at.back().line, at.back().column + 1};
}

Diagnostic MakeDiagnostic(const std::string& file, Location where, std::string message) {
  Diagnostic d;
  d.file = file;
  d.line = where.line;
  d.column = where.column;
  d.message = std::move(message);
  return d;
}

namespace {

// A message may quote the source, and a source may be any bytes: what a
// terminal would act on or could show as something else (control
// characters, a stray byte, the invisible marks that turn text right to
// left) is spelt \xNN, so that a terminal shows the message as it is. Other
// characters of UTF-8 text stand as themselves, so that a message names them.
bool ShownAsItIs(char32_t code) {
  bool invisible = (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
                   (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
  return code >= 0xA0 && !invisible;
}

std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    std::size_t length = byte >= 0x80 ? Utf8Sequence(text, i, &code) : 0;
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[i];
    } else if (length > 0 && ShownAsItIs(code)) {
      out.append(text, i, length);
      i += length - 1;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::string Diagnostic::text() const {
  const char* kind = severity == Severity::Warning ? ": warning: " : ": error: ";
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + kind + Printable(message);
}

}  // namespace qv::bookc
