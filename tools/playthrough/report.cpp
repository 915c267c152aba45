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

// Numbers as a list that wraps.
void Wrapped(std::ostream& out, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    out << (i % kPerLine == 0 ? "  " : " ") << items[i];
    if (i % kPerLine == kPerLine - 1 || i + 1 == items.size()) out << "\n";
  }
}

}  // namespace

void PrintReport(std::ostream& out, const PlaythroughReport& report, const Book& book, const std::string& bookPath) {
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

  std::vector<std::string> hits, never;
  std::int32_t withText = 0, reached = 0;
  for (std::int16_t p = 1; p <= book.paragraphCount; ++p) {
    std::int64_t h = static_cast<std::size_t>(p) < report.hits.size() ? report.hits[static_cast<std::size_t>(p)] : 0;
    if (h > 0) hits.push_back(std::to_string(p) + ":" + std::to_string(h));
    if (!ParagraphHasText(book, p) || (p >= kFirstMenuPage && p <= kLastMenuPage)) continue;
    ++withText;
    if (h > 0) {
      ++reached;
    } else {
      never.push_back(std::to_string(p));
    }
  }
  out << "paragraphs reached: " << reached << " of the " << withText
      << " with text (the menu's pages 3 to 7 are not opened)\n";
  if (!never.empty()) {
    out << "never reached:\n";
    Wrapped(out, never);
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
