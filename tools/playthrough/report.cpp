#include "tools/playthrough/report.h"

#include <cstdio>

#include "book/book.h"

namespace qv::play {
namespace {

constexpr std::int16_t kFirstMenuPage = 3;  // 3 to 7: the menu's pages, which playthroughs do not open
constexpr std::int16_t kLastMenuPage = 7;
constexpr int kPerLine = 8;

std::string Share(std::int64_t n, std::int64_t of) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", of == 0 ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(of));
  return buf;
}

void Counts(std::ostream& out, const char* heading, const std::map<std::int16_t, std::int64_t>& counts,
            std::int64_t total) {
  if (counts.empty()) return;
  out << heading << "\n";
  for (const auto& [paragraph, n] : counts)
    out << "  paragraph " << paragraph << ": " << n << " (" << Share(n, total) << ")\n";
}

// Items as a list that wraps.
void Wrapped(std::ostream& out, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    out << (i % kPerLine == 0 ? "  " : " ") << items[i];
    if (i % kPerLine == kPerLine - 1 || i + 1 == items.size()) out << "\n";
  }
}

// Paragraph numbers in rising order, runs written as "8-151".
std::vector<std::string> Ranges(const std::vector<std::int32_t>& numbers) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    items.push_back(std::to_string(numbers[i]) + (j > i ? "-" + std::to_string(numbers[j]) : ""));
    i = j + 1;
  }
  return items;
}

bool IsMenuPage(std::int32_t p) { return p >= kFirstMenuPage && p <= kLastMenuPage; }

}  // namespace

void PrintReport(std::ostream& out, const PlaythroughReport& report, const Book& book, const std::string& bookPath,
                 const std::vector<Reach>* reach) {
  const PlaythroughOptions& o = report.options;
  std::int64_t n = o.count;
  out << n << " playthroughs of " << bookPath << ", seeds " << o.firstSeed << " to "
      << (o.firstSeed + static_cast<std::uint32_t>(n > 0 ? n - 1 : 0)) << ", at most " << o.stepLimit
      << " choices each; " << report.steps << " choices made\n";
  Counts(out, "endings reached:", report.endings, n);
  Counts(out, "stopped with no way on (not marked as endings):", report.deadEnds, n);
  if (report.stepLimitReached > 0)
    out << "stopped at the step limit: " << report.stepLimitReached << " (" << Share(report.stepLimitReached, n)
        << ")\n";

  std::vector<std::string> hits;
  std::vector<std::int32_t> never, notPlayed, noWay;
  std::int32_t withText = 0, canReach = 0, reached = 0;
  // A 32-bit count: a book may hold 32,767 paragraphs, where a 16-bit one wraps.
  for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
    std::int64_t h = static_cast<std::size_t>(p) < report.hits.size() ? report.hits[static_cast<std::size_t>(p)] : 0;
    if (h > 0) hits.push_back(std::to_string(p) + ":" + std::to_string(h));
    const ParagraphRecord* record = FindParagraph(book, p);
    bool empty = record == nullptr || record->endWord == record->firstWord;  // an empty page: nothing to read
    if (!ParagraphHasText(book, p) || empty || IsMenuPage(p)) continue;
    ++withText;
    Reach where = Reach::Playable;
    if (reach != nullptr) where = static_cast<std::size_t>(p) < reach->size() ? (*reach)[static_cast<std::size_t>(p)] : Reach::None;
    if (where == Reach::Playable) ++canReach;
    if (h > 0) {
      ++reached;
    } else {
      (where == Reach::Playable ? never : where == Reach::NotPlayed ? notPlayed : noWay).push_back(p);
    }
  }
  out << "paragraphs reached: " << reached << " of the " << withText << " with words";
  if (reach != nullptr) out << ", of which " << canReach << " a playthrough can reach";
  out << " (the menu's pages 3 to 7 are not opened)\n";
  if (!never.empty()) {
    out << (reach != nullptr ? "never reached, though a playthrough could have:\n" : "never reached:\n");
    Wrapped(out, Ranges(never));
  }
  if (!notPlayed.empty()) {
    out << "not played: only the menu's pages, or ways on from an ending, lead there:\n";
    Wrapped(out, Ranges(notPlayed));
  }
  if (!noWay.empty()) {
    out << "no way leads there at all (booklint says more):\n";
    Wrapped(out, Ranges(noWay));
  }
  out << "arrivals by paragraph (paragraph:count):\n";
  Wrapped(out, hits);

  if (report.messages.empty()) {
    out << "message boxes: none\n";
    return;
  }
  out << "message boxes:\n";
  for (const MessageSighting& m : report.messages) {
    out << "  \"" << m.text << "\" on paragraph " << m.paragraph << ": " << m.count
        << (m.count == 1 ? " time" : " times") << "; replay:\n    " << ReplayLine(m.first, bookPath, o) << "\n";
  }
}

}  // namespace qv::play
