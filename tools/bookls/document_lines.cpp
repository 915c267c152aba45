/*
 * Indexes where each line starts, then converts a column by walking its line one UTF-8 sequence at
 * a time, counting bytes on one side and UTF-16 units on the other. The text is only viewed, so it
 * must outlive the object and stay unchanged.
 */
#include "tools/bookls/document_lines.h"

namespace qv::bookls {
namespace {

// The bytes of the UTF-8 sequence that starts with b, and its UTF-16
// units; a byte that starts none counts as one of each.
void Sequence(unsigned char b, int& bytes, int& units) {
  // Code points that take four bytes lie above U+FFFF and need a surrogate pair, hence two units.
  bytes = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
  units = bytes == 4 ? 2 : 1;
}

}  // namespace

DocumentLines::DocumentLines(std::string_view text) : text_(text) {
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts_.push_back(i + 1);
}

// An index outside the document gives an empty line, so callers need not check theirs.
std::string_view DocumentLines::line(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= starts_.size()) return {};
  std::size_t start = starts_[static_cast<std::size_t>(index)];
  std::size_t end = static_cast<std::size_t>(index) + 1 < starts_.size() ? starts_[static_cast<std::size_t>(index) + 1] - 1
                                                                         : text_.size();
  std::string_view l = text_.substr(start, end - start);
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return l;
}

// In "é x" column 4 is byte 3: é adds 2 bytes and 1 unit, the space 1 and 1, giving character 2.
// Bytes past the line's end count one unit each, so an end just after the line still converts.
Position DocumentLines::toPosition(bookc::Location at) const {
  Position p;
  p.line = at.line > 0 ? at.line - 1 : 0;
  std::string_view l = line(p.line);
  std::size_t byte = at.column > 0 ? static_cast<std::size_t>(at.column - 1) : 0;
  for (std::size_t i = 0; i < byte;) {
    int bytes = 1, units = 1;
    if (i < l.size()) Sequence(static_cast<unsigned char>(l[i]), bytes, units);
    p.character += units;
    i += static_cast<std::size_t>(bytes);
  }
  return p;
}

// A character past the end stops at the line's end, and one between the halves of a surrogate pair
// moves on past that whole character.
bookc::Location DocumentLines::toLocation(Position at) const {
  std::string_view l = line(at.line);
  std::size_t i = 0;
  for (int units = 0; units < at.character && i < l.size();) {
    int bytes = 1, u = 1;
    Sequence(static_cast<unsigned char>(l[i]), bytes, u);
    units += u;
    i += static_cast<std::size_t>(bytes);
  }
  return {at.line + 1, static_cast<int>(i) + 1};
}

bookc::Location DocumentLines::wordEnd(bookc::Location at) const {
  std::string_view l = line(at.line - 1);
  auto i = static_cast<std::size_t>(at.column > 0 ? at.column - 1 : 0);
  // Starting one byte on keeps the range from being empty, even when the place is itself a space.
  std::size_t end = i + 1;
  while (end < l.size() && l[end] != ' ' && l[end] != '\t') ++end;
  return {at.line, static_cast<int>(end) + 1};
}

}  // namespace qv::bookls
