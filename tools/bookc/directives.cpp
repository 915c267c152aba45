/*
 * Cuts a book source into directives with their body lines, and a single line into arguments.
 * SplitDirectives goes through the source once: a line starting with '@' opens a directive, and
 * the text lines after it join the body of the last one opened. Pieces are views into the source,
 * so its buffer must outlive them; names and argument texts are copies. Columns count bytes from
 * 1, and Trim and SplitArguments add their offset to the piece's own column, so that a diagnostic
 * points into the file.
 */
#include "tools/bookc/directives.h"

namespace qv::bookc {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (!IsBlank(c)) return false;
  return true;
}

}  // namespace

LinePiece Trim(const LinePiece& piece) {
  std::size_t begin = 0;
  std::size_t end = piece.text.size();
  while (begin < end && IsBlank(piece.text[begin])) ++begin;
  while (end > begin && IsBlank(piece.text[end - 1])) --end;
  // "  ab " at column 5 becomes "ab" at column 7; a blank piece becomes empty, placed just past
  // its end.
  return {piece.text.substr(begin, end - begin),
          {piece.at.line, piece.at.column + static_cast<int>(begin)}};
}

std::vector<RawDirective> SplitDirectives(std::string_view source, const std::string& fileName,
                                          std::vector<Diagnostic>& diagnostics) {
  std::vector<RawDirective> directives;
  int lineNumber = 0;
  bool reportedOrphans = false;
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    // Without a final newline this steps past the size and ends the loop; with one, no extra empty
    // line follows.
    start = end + 1;
    ++lineNumber;
    // IsBlank does not count '\r', so in a CRLF file it would otherwise stay on names and make
    // empty lines body text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped lines are already counted. Only a '#' in the first column starts a comment; an
    // indented '#' or '@' is body text.
    if (line.empty() || line[0] == '#' || IsBlankLine(line)) continue;
    if (line[0] == '@') {
      std::size_t nameEnd = 1;
      while (nameEnd < line.size() && !IsBlank(line[nameEnd])) ++nameEnd;
      RawDirective d;
      d.name = std::string(line.substr(1, nameEnd - 1));
      d.at = {lineNumber, 1};
      // For "@paragraph 13" nameEnd is 10, so rest is " 13" at column 11, its leading space kept.
      d.rest = {line.substr(nameEnd), {lineNumber, static_cast<int>(nameEnd) + 1}};
      directives.push_back(std::move(d));
      continue;
    }
    LinePiece piece{line, {lineNumber, 1}};
    if (directives.empty()) {
      if (!reportedOrphans)
        diagnostics.push_back(
            MakeDiagnostic(fileName, Trim(piece).at, "text before the first directive (a directive line starts with '@')"));
      reportedOrphans = true;
      continue;
    }
    directives.back().body.push_back(piece);
  }
  return directives;
}

std::vector<Argument> SplitArguments(const LinePiece& piece, const std::string& fileName,
                                     std::vector<Diagnostic>& diagnostics) {
  std::vector<Argument> arguments;
  std::string_view text = piece.text;
  std::size_t i = 0;
  auto placeOf = [&](std::size_t index) { return Location{piece.at.line, piece.at.column + static_cast<int>(index)}; };
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    Argument a;
    a.at = placeOf(i);
    if (text[i] == '"') {
      // Nothing escapes a quote: the next one closes the argument. "" gives an empty argument with
      // quoted set.
      std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        diagnostics.push_back(MakeDiagnostic(fileName, a.at, "quoted argument is not closed: '\"' missing"));
        // The arguments before the error are still returned, so only the diagnostic tells a caller
        // that the line is bad.
        return arguments;
      }
      a.quoted = true;
      a.text = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < text.size() && !IsBlank(text[i])) {
        diagnostics.push_back(
            MakeDiagnostic(fileName, placeOf(i), "a quoted argument must be followed by a space or the end of the line"));
        return arguments;
      }
    } else {
      std::size_t end = i;
      while (end < text.size() && !IsBlank(text[end])) {
        if (text[end] == '"') {
          diagnostics.push_back(MakeDiagnostic(fileName, placeOf(end),
                                               "'\"' inside an argument: quote the whole argument, as in \"Magic lamp\""));
          return arguments;
        }
        ++end;
      }
      a.text = std::string(text.substr(i, end - i));
      i = end;
    }
    arguments.push_back(std::move(a));
  }
  return arguments;
}

}  // namespace qv::bookc
