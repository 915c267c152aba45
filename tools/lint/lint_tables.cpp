// The book's tables against its text: variables set and tested, restart
// points recorded and offered, pictures shown and sounds played.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tools/lint/lint_checks.h"

namespace qv::lint {
namespace {

using bookc::Location;

// An offer made in another paragraph is noted too, but does not count as one on this page.
constexpr int kRestartPage = 3;

// The location goes into the message; the paragraph is what LintRestartPoints compares with the
// restart table.
struct Place {
  Location at;
  int paragraph = 0;
};

// The first place of each use of each variable (and of each restart point).
class Uses {
 public:
  // Commands are walked in the order of graph.commands, so the place kept is the earliest one, and
  // a message points there rather than at a later repeat.
  void note(std::int64_t key, int use, Location at, int paragraph) {
    first_.emplace(std::pair{key, use}, Place{at, paragraph});  // keeps the first
  }
  std::optional<Place> first(std::int64_t key, int use) const {
    auto it = first_.find({key, use});
    if (it == first_.end()) return std::nullopt;
    return it->second;
  }
  bool any(std::int64_t key, std::initializer_list<int> uses) const {
    for (int u : uses)
      if (first(key, u)) return true;
    return false;
  }

 private:
  std::map<std::pair<std::int64_t, int>, Place> first_;
};

// It shares the int half of the map's key with those values, so it must stay different from each
// of them.
constexpr int kSetByN = 100;  // beside the VariableUse values: a held flag set (not cleared)

// placed[i] and parsed[i] are the same command, split and parsed in step by the graph builder, so
// one index serves both.
template <typename Each>
void ForEachCommand(const StoryGraph& g, Each each) {
  for (const ParagraphCommands& pc : g.commands)
    for (std::size_t i = 0; i < pc.parsed.size(); ++i) each(pc, pc.placed[i], pc.parsed[i]);
}

std::string VariableName(const bookc::BookSource& book, std::size_t v) {
  return "variable %" + std::to_string(v) + " (" + book.variables[v].name + ")";
}

}  // namespace

// Works in two passes: the uses in the whole book are noted first, then each variable is judged. A
// set in the last paragraph therefore counts for a test in the first; the order in which the
// reader meets them plays no part.
void LintVariables(LintContext& c) {
  Uses uses;
  ForEachCommand(c.graph, [&](const ParagraphCommands& pc, const PlacedCommand& placed, const ParsedCommand& cmd) {
    for (const VariableRef& r : cmd.variables) {
      Location at = LintContext::place(pc, placed, r.offset);
      uses.note(r.variable, static_cast<int>(r.use), at, pc.source->number);
      // <N> sets the held flag and <Q> clears it, and this extra key tells them apart: a variable
      // that has only a <Q> and a test for X still gets the warning that nothing sets its flag.
      if (cmd.letter == 'N') uses.note(r.variable, kSetByN, at, pc.source->number);
    }
  });
  const int kSetValue = static_cast<int>(VariableUse::SetValue), kSetHeld = static_cast<int>(VariableUse::SetHeld),
            kTestValue = static_cast<int>(VariableUse::TestValue), kTestHeld = static_cast<int>(VariableUse::TestHeld),
            kShow = static_cast<int>(VariableUse::Show), kCopy = static_cast<int>(VariableUse::Copy);
  for (std::size_t v = 0; v < c.book.variables.size(); ++v) {
    const bookc::VariableSource& var = c.book.variables[v];
    auto key = static_cast<std::int64_t>(v);
    std::string name = VariableName(c.book, v);
    if (!uses.any(key, {kSetValue, kSetHeld, kTestValue, kTestHeld, kShow, kCopy})) {
      // The character page shows this variable by itself, so it may go unused in the text. Once
      // paragraph 6 has text of its own, it is judged like the others.
      if (!(c.graph.characterPage && var.name == "Character"))
        c.warn(var.at, name + " is never set, tested or shown");
      continue;
    }
    // The character page shows every held item, and the character variable's value.
    bool pageShowsHeld = c.graph.characterPage;
    // For a variable other than the character, the page counts as showing a value only when the
    // table lists values for it and something can make it held.
    bool pageShowsValue = c.graph.characterPage &&
                          (var.name == "Character" || (!var.values.empty() && c.graph.canBeHeld(static_cast<int>(v))));
    if (var.kind == kNumberVariable) {
      // Its held flag is the low byte of its number: one value, however it is written.
      bool set = uses.any(key, {kSetValue, kSetHeld});
      // (The character page lists it only while its low byte happens to be 1.)
      bool used = uses.any(key, {kTestValue, kTestHeld, kShow, kCopy});
      std::optional<Place> test = uses.first(key, kTestValue);
      if (!test) test = uses.first(key, kTestHeld);
      if (!set && test) c.warn(test->at, name + " is tested here, but nothing ever sets it: its value is always 0");
      std::optional<Place> firstSet = uses.first(key, kSetValue);
      if (!firstSet) firstSet = uses.first(key, kSetHeld);
      // firstSet cannot be empty here: set is true only when one of the two uses looked up just
      // above was noted.
      if (set && !used) c.warn(firstSet->at, name + " is set here, but nothing tests or shows it");
      // The checks below take value and held flag apart, which would give false warnings for a
      // number, where setting one also sets the other.
      continue;
    }
    if (std::optional<Place> test = uses.first(key, kTestValue); test && !uses.first(key, kSetValue))
      c.warn(test->at, name + " is tested here, but no <R> or <r> ever sets it: its value is always 0");
    if (std::optional<Place> test = uses.first(key, kTestHeld); test && !uses.first(key, kSetByN))
      c.warn(test->at, name + " is tested as held (X) here, but no <N> ever sets its held flag");
    if (std::optional<Place> set = uses.first(key, kSetValue);
        set && !uses.any(key, {kTestValue, kShow, kCopy}) && !pageShowsValue)
      c.warn(set->at, name + " is set here, but nothing tests or shows its value");
    if (std::optional<Place> set = uses.first(key, kSetHeld); set && !uses.first(key, kTestHeld) && !pageShowsHeld)
      c.warn(set->at, name +
                          " is marked held or not held here, but nothing tests it (X), and paragraph 6 has text of "
                          "its own, so the character page does not list it");
  }
}

// Compares the restart table with the <s> and <u> commands. The loop goes through the table's
// entries, so a number used in commands but absent from the table brings no message here.
void LintRestartPoints(LintContext& c) {
  std::map<std::int64_t, std::vector<Place>> recorded;
  std::map<std::int64_t, std::vector<Place>> offered;
  std::set<std::int64_t> onRestartPage;
  ForEachCommand(c.graph, [&](const ParagraphCommands& pc, const PlacedCommand& placed, const ParsedCommand& cmd) {
    if (cmd.letter != 's' && cmd.letter != 'u') return;
    for (const NumberRef& k : cmd.restartPoints) {
      Place p{LintContext::place(pc, placed, k.offset), pc.source->number};
      (cmd.letter == 's' ? recorded : offered)[k.value].push_back(p);
      if (cmd.letter == 'u' && pc.source->number == kRestartPage) onRestartPage.insert(k.value);
    }
  });
  for (const bookc::RestartSource& r : c.book.restarts) {
    std::string name = "restart point *" + std::to_string(r.number);
    auto rec = recorded.find(r.number);
    auto off = offered.find(r.number);
    if (rec == recorded.end() && off == offered.end()) {
      c.warn(r.at, name + " is never recorded (<s>) or offered (<u>)");
      continue;
    }
    // The case before took the entries with neither command, so off is sure to point at an offer
    // here.
    if (rec == recorded.end()) {
      c.warn(off->second.front().at, name + " is offered here, but no <s *" + std::to_string(r.number) +
                                         "> records it: its button never appears");
      continue;
    }
    if (onRestartPage.count(r.number) == 0)
      c.warn(rec->second.front().at, name + " is recorded here, but the restart page (paragraph 3) does not offer it "
                                            "with <u *" + std::to_string(r.number) + " \"...\">");
    // Each recording is checked, not just the first: when *2 names P20 and <s *2> stands in
    // paragraphs 20 and 35, the one in 35 is reported.
    for (const Place& p : rec->second) {
      if (p.paragraph == r.paragraph) continue;
      c.warn(p.at, name + " is recorded in paragraph " + std::to_string(p.paragraph) + ", but its @restart line (line " +
                       std::to_string(r.at.line) + ") names P" + std::to_string(r.paragraph));
    }
  }
}

// Gathers what the book's settings, variables and commands use, then reports the table entries
// left over. Entries are matched by index; the bitmap number and file only help the author find
// them.
void LintMedia(LintContext& c) {
  std::set<std::int64_t> pictures, sounds;
  const bookc::BookSource& b = c.book;
  if (b.presenterPicture.valid) pictures.insert(b.presenterPicture.value);
  if (b.titlePicture.valid) pictures.insert(b.titlePicture.value);
  // Each value of a picture variable counts as shown, whether or not the variable ever takes that
  // value.
  for (const bookc::VariableSource& v : b.variables)
    if (v.kind == kPictureVariable)
      for (const bookc::ValueSource& value : v.values) pictures.insert(value.picture);
  ForEachCommand(c.graph, [&](const ParagraphCommands&, const PlacedCommand&, const ParsedCommand& cmd) {
    for (const NumberRef& p : cmd.pictures) pictures.insert(p.value);
    for (const NumberRef& s : cmd.sounds) sounds.insert(s.value);
  });
  for (const bookc::PictureSource& p : b.pictures)
    if (pictures.count(p.index) == 0)
      c.warn(p.at, "picture " + std::to_string(p.index) + " (bitmap " + std::to_string(p.bitmapId) + ", " + p.file +
                       ") is never shown");
  for (const bookc::SoundSource& s : b.sounds)
    if (sounds.count(s.index) == 0) c.warn(s.at, "sound " + std::to_string(s.index) + " (" + s.name + ") is never played");
}

}  // namespace qv::lint
