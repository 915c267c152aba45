#include "tools/bookls/definitions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "book/book.h"
#include "tools/lint/command_model.h"
#include "tools/lint/paragraph_text.h"

namespace qv::bookls {
namespace {

using bookc::Location;

bool Before(Location a, Location b) { return a.line != b.line ? a.line < b.line : a.column < b.column; }

std::optional<Location> ParagraphAt(const bookc::BookSource& book, std::int64_t number) {
  for (const bookc::ParagraphSource& p : book.paragraphs)
    if (p.number == number) return p.at;
  return std::nullopt;
}

template <typename Entry>
std::optional<Location> EntryAt(const std::vector<Entry>& table, std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(table.size())) return std::nullopt;
  return table[static_cast<std::size_t>(index)].at;
}

// The index of the character at `at` in a paragraph's text, if it is there.
std::optional<std::size_t> IndexIn(const bookc::PlacedText& text, Location at) {
  auto found = std::lower_bound(text.at.begin(), text.at.end(), at, Before);
  if (found == text.at.end() || found->line != at.line || found->column != at.column) return std::nullopt;
  return static_cast<std::size_t>(found - text.at.begin());
}

// What one command names where `offset` stands in it: the argument that
// starts at `start` runs to the next space or the end of the command; a
// mark before it ('%', '*') counts as part of it.
class CommandNames {
 public:
  CommandNames(const bookc::BookSource& book, const lint::PlacedCommand& placed, std::int32_t offset)
      : book_(book), text_(placed.text), offset_(offset), c_(lint::ParseCommand(placed.text)) {}

  std::optional<Location> find() const {
    for (const lint::CommandTarget& t : c_.targets)
      if (covers(t.offset, false)) return ParagraphAt(book_, ParagraphOfWritten(t.written));
    for (const lint::VariableRef& v : c_.variables)
      if (covers(v.offset, true)) return EntryAt(book_.variables, v.variable);
    for (const lint::NumberRef& k : c_.restartPoints)
      if (covers(k.offset, true)) return EntryAt(book_.restarts, k.value);
    for (const lint::NumberRef& p : c_.pictures)
      if (covers(p.offset, false)) return EntryAt(book_.pictures, p.value);
    for (const lint::NumberRef& s : c_.sounds)
      if (covers(s.offset, false)) return EntryAt(book_.sounds, s.value);
    return std::nullopt;
  }

 private:
  bool covers(std::int32_t start, bool marked) const {
    if (start < 0 || static_cast<std::size_t>(start) > text_.size()) return false;
    std::int32_t first = marked && start > 0 ? start - 1 : start;
    std::size_t end = text_.find_first_of(" >", static_cast<std::size_t>(start));
    if (end == std::string::npos) end = text_.size();
    return offset_ >= first && offset_ < std::max<std::int32_t>(static_cast<std::int32_t>(end), start + 1);
  }

  const bookc::BookSource& book_;
  const std::string& text_;
  std::int32_t offset_;
  lint::ParsedCommand c_;
};

// A target written as P13 or a name stands in the text as its number, on
// the places of its first characters: anywhere on what was written leads
// to the number's first digit.
std::optional<std::size_t> WrittenTargetAt(const bookc::ParagraphSource& p, Location at) {
  for (const bookc::WrittenTarget& t : p.writtenTargets) {
    Location first = p.text.place(t.at);
    if (first.line == at.line && at.column >= first.column &&
        at.column < first.column + static_cast<int>(t.written.size()))
      return t.at;
  }
  return std::nullopt;
}

std::optional<Location> InParagraph(const bookc::BookSource& book, const bookc::ParagraphSource& p, Location at) {
  std::optional<std::size_t> index = WrittenTargetAt(p, at);
  if (!index) index = IndexIn(p.text, at);
  if (!index) return std::nullopt;
  for (const lint::PlacedCommand& c : lint::SplitCommands(p.text.text)) {
    if (*index <= c.open || *index > c.close) continue;
    for (std::size_t i = 0; i < c.index.size(); ++i)
      if (c.index[i] == *index) return CommandNames(book, c, static_cast<std::int32_t>(i)).find();
    return std::nullopt;
  }
  return std::nullopt;
}

// A `P13` argument of a table, written at `start`.
bool OnArgument(Location start, Location at) {
  return start.line == at.line && at.column >= start.column && start.line > 0;
}

}  // namespace

std::optional<Location> FindDefinition(const bookc::BookSource& book, Location at) {
  for (const bookc::ParagraphSource& p : book.paragraphs)
    if (!p.text.at.empty() && !Before(at, p.text.at.front()) && !Before(p.text.at.back(), at))
      return InParagraph(book, p, at);
  // A table's paragraph: the argument is the word that starts at its place.
  // Written P13 (one character more than the number) or as the paragraph's name.
  auto width = [](const std::string& name, int paragraph) {
    return static_cast<int>(name.empty() ? 1 + std::to_string(paragraph).size() : name.size());
  };
  for (const bookc::VariableSource& v : book.variables)
    if (OnArgument(v.describeAt, at) && at.column < v.describeAt.column + width(v.describeName, v.describe))
      return ParagraphAt(book, v.describe);
  for (const bookc::RestartSource& r : book.restarts)
    if (OnArgument(r.paragraphAt, at) && at.column < r.paragraphAt.column + width(r.paragraphName, r.paragraph))
      return ParagraphAt(book, r.paragraph);
  return std::nullopt;
}

}  // namespace qv::bookls
