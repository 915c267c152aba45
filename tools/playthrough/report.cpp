/*
 * Turns the counts of a finished run into text on a stream. PrintReport writes the sections in a
 * fixed order: summary, endings, dead ends, step limit, coverage, arrivals and message boxes.
 * Counts writes the endings and the dead ends, and passes what readers arrive with at an ending to
 * Values, which puts each pair of bytes into words with ValueText. For coverage, paragraphs are
 * sorted into lists, which Ranges shortens and Wrapped breaks into lines.
 */
#include "tools/playthrough/report.h"

#include <algorithm>
#include <cstdio>

#include "book/assembly.h"
#include "book/book.h"
#include "tools/lint/paragraph_text.h"

namespace qv::play {
namespace {

constexpr std::int16_t kFirstMenuPage = 3;  // 3 to 7: the menu's pages, which playthroughs do not open
constexpr std::int16_t kLastMenuPage = 7;
constexpr int kPerLine = 8;
constexpr std::size_t kCaptionLength = 48;
constexpr std::size_t kValuesShown = 4;  // a variable's commonest values; the rest are summed

// With one decimal: 1 of 8 gives "12.5%". A total of zero gives "0.0%" in place of a division by
// zero.
std::string Share(std::int64_t n, std::int64_t of) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", of == 0 ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(of));
  return buf;
}

// A paragraph as the story map names it: its title, else its first words.
std::string Caption(const Book& book, std::int16_t paragraph) {
  TextBuffer buffer;
  // A paragraph that does not assemble has an empty caption, and Counts then leaves out the quotes
  // too.
  if (AssembleText(book, paragraph, buffer) != AssemblyResult::Assembled) return "";
  return lint::ParagraphCaption(buffer.text, kCaptionLength);
}

// A variable's two value bytes as the book speaks of them: a number, or
// the text (or picture) of a value, with the held flag.
std::string ValueText(const VariableRecord& v, std::uint16_t bytes) {
  // For a number the two bytes are its low and high byte, so together they are the number itself,
  // read as signed: 0xFFFF prints as -1.
  if (v.kind == kNumberVariable) return std::to_string(static_cast<std::int16_t>(bytes));
  // For the other kinds, 0x0201 is held flag 1 and value index 2.
  int held = bytes & 0xFF, index = bytes >> 8;
  std::string value;
  // The index is compared with valueLimit before it reaches a table, so one past the end prints
  // as, say, "value 7". With a limit of 0 no value is named and only the flag is printed.
  if (v.valueLimit > 0) {
    if (index >= v.valueLimit) {
      value = "value " + std::to_string(index);
    } else if (v.kind == kPictureVariable && v.pictureValues != nullptr) {
      value = "picture " + std::to_string(v.pictureValues[index]);
    } else if (v.textValues != nullptr) {
      value = v.textValues[index];
    }
  }
  std::string flag = held == 0 ? "not held" : held == 1 ? "held" : "held flag " + std::to_string(held);
  if (value.empty()) return flag;
  // "not held" is written only where there is no value to name; a named value with flag 0 stands
  // alone, and with flag 1 it reads "lamp, held".
  return held == 0 ? value : value + ", " + flag;
}

// One line a variable, for those that are not at the start's values (0,
// not held) in every arrival: its commonest values and how often.
void Values(std::ostream& out, const Book& book, const ArrivalValues& values, std::int64_t arrivals) {
  out << "; readers arrive with\n";
  bool any = false;
  for (std::size_t v = 0; v < values.byVariable.size(); ++v) {
    const auto& seen = values.byVariable[v];
    if (seen.empty() || (seen.size() == 1 && seen.begin()->first == 0)) continue;
    const VariableRecord* record = FindVariable(book, static_cast<std::int32_t>(v));
    if (record == nullptr) continue;
    std::vector<std::pair<std::uint16_t, std::int64_t>> byCount(seen.begin(), seen.end());
    // The map hands the pairs over in rising order of their bytes, and a stable sort keeps that
    // order among equal counts, so the same counts print the same line each time.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    bool named = record->name != nullptr && record->name[0] != '\0';
    // A variable without a name goes by its number, such as "%12".
    out << "      " << (named ? record->name : "%" + std::to_string(v)) << ":";
    std::int64_t rest = 0;
    for (std::size_t i = 0; i < byCount.size(); ++i) {
      // With counts 50, 20, 10, 10, 6 and 4 in 100 arrivals, four values are written out and the
      // line ends in "2 other values 10.0%".
      if (i >= kValuesShown) {
        rest += byCount[i].second;
        continue;
      }
      out << (i == 0 ? " " : "; ") << ValueText(*record, byCount[i].first) << " " << Share(byCount[i].second, arrivals);
    }
    // The sizes are unsigned, so the subtraction is made only when it cannot go below zero.
    std::size_t others = byCount.size() > kValuesShown ? byCount.size() - kValuesShown : 0;
    if (others > 0) out << "; " << others << (others == 1 ? " other value " : " other values ") << Share(rest, arrivals);
    out << "\n";
    any = true;
  }
  out << (any ? "      (every other variable 0, not held)\n" : "      every variable 0, not held\n");
}

// Writes one section, or nothing at all when counts is empty. The share after a paragraph is of
// total, the number of playthroughs; the shares that Values writes below it are of the n arrivals
// at that paragraph.
void Counts(std::ostream& out, const char* heading, const std::map<std::int16_t, std::int64_t>& counts,
            std::int64_t total, const Book& book, const std::map<std::int16_t, ArrivalValues>* values = nullptr) {
  if (counts.empty()) return;
  out << heading << "\n";
  for (const auto& [paragraph, n] : counts) {
    out << "  paragraph " << paragraph << ": " << n << " (" << Share(n, total) << ")";
    std::string caption = Caption(book, paragraph);
    if (!caption.empty()) out << " \"" << caption << "\"";
    const ArrivalValues* arrived = nullptr;
    if (values != nullptr) {
      auto found = values->find(paragraph);
      if (found != values->end()) arrived = &found->second;
    }
    if (arrived != nullptr) {
      // Values goes on with the paragraph's own line and ends it, so only the other branch writes
      // a line end here.
      Values(out, book, *arrived, n);
    } else {
      out << "\n";
    }
  }
}

// Items as a list that wraps.
void Wrapped(std::ostream& out, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    out << (i % kPerLine == 0 ? "  " : " ") << items[i];
    // The line ends after the eighth item or after the last, in one test, so a list of exactly
    // eight gets a single line end. An empty list prints nothing.
    if (i % kPerLine == kPerLine - 1 || i + 1 == items.size()) out << "\n";
  }
}

// Paragraph numbers in rising order, runs written as "8-151".
std::vector<std::string> Ranges(const std::vector<std::int32_t>& numbers) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < numbers.size();) {
    // j moves to the end of the run that starts at i. For 3, 8, 9, 10 the items are "3" and
    // "8-10". The numbers must already be in rising order, as PrintReport's loop collects them.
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
  // The last seed is the first plus count - 1: 1000 playthroughs from seed 0 print "seeds 0 to
  // 999". A count of 0 prints the first seed twice, not a wrapped number.
  out << n << " playthroughs of " << bookPath << ", seeds " << o.firstSeed << " to "
      << (o.firstSeed + static_cast<std::uint32_t>(n > 0 ? n - 1 : 0)) << ", at most " << o.stepLimit
      << " choices each; " << report.steps << " choices made\n";
  Counts(out, "endings reached:", report.endings, n, book, &report.endingValues);
  Counts(out, "stopped with no way on (not marked as endings):", report.deadEnds, n, book);
  if (report.stepLimitReached > 0)
    out << "stopped at the step limit: " << report.stepLimitReached << " (" << Share(report.stepLimitReached, n)
        << ")\n";

  std::vector<std::string> hits;
  // A paragraph with words that is not reached goes into exactly one of these lists, as its Reach
  // says.
  std::vector<std::int32_t> never, notPlayed, noWay;
  std::int32_t withText = 0, canReach = 0, reached = 0;
  // A 32-bit count: a book may hold 32,767 paragraphs, where a 16-bit one wraps.
  for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
    // hits is indexed by paragraph number; a paragraph past its end counts as never arrived at.
    std::int64_t h = static_cast<std::size_t>(p) < report.hits.size() ? report.hits[static_cast<std::size_t>(p)] : 0;
    // Taken before the test below, so the list of arrivals also holds pages that the coverage
    // figures leave out.
    if (h > 0) hits.push_back(std::to_string(p) + ":" + std::to_string(h));
    const ParagraphRecord* record = FindParagraph(book, p);
    bool empty = record == nullptr || record->endWord == record->firstWord;  // an empty page: nothing to read
    if (!ParagraphHasText(book, p) || empty || IsMenuPage(p)) continue;
    ++withText;
    // Without reach, each paragraph counts as one a playthrough can reach, so those not arrived at
    // all go into never. With it, a paragraph past its end counts as having no way there.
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
