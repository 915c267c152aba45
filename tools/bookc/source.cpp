#include "tools/bookc/source.h"

#include <algorithm>

namespace qv::bookc {

int BookSource::paragraphTotal() const {
  if (paragraphCount.valid) return static_cast<int>(paragraphCount.value);
  int highest = 0;
  for (const ParagraphSource& p : paragraphs) highest = std::max(highest, p.number);
  return highest;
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

std::string Diagnostic::text() const {
  const char* kind = severity == Severity::Warning ? ": warning: " : ": error: ";
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + kind + message;
}

}  // namespace qv::bookc
