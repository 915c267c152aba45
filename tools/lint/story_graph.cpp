/*
 * Turns the book's source into a graph: paragraphs are split into parsed commands, the commands
 * become labelled edges, and a search from the start and the menu marks what the reader can reach.
 * The steps of GraphBuilder::run depend on their order. Restart edges need the recording
 * paragraphs of the whole book, description edges need the held variables, and the search needs
 * the finished list of edges. Edges that can never be taken stay in the graph, marked as not
 * possible, so that a report can tell why a paragraph is unreached.
 */
#include "tools/lint/story_graph.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

#include "script/answer_rule.h"
#include "tools/lint/dice.h"

namespace qv::lint {
namespace {

using bookc::BookSource;
using bookc::ParagraphSource;

constexpr int kStart = 2;
constexpr int kCharacterParagraph = 6;
// The search begins at these as side trips. Paragraph 6 is among them even without text, which
// lets the description edges that start there be followed.
constexpr int kMenuParagraphs[] = {3, 4, 5, 6, 7};

// Keeps four significant digits: a chance of 1 in 36 becomes "2.778%".
std::string Percent(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g%%", p * 100);
  return buf;
}

// Gives null for a number outside the table, so labels can still be made for a command that names
// no real variable.
const bookc::VariableSource* VariableOf(const BookSource& book, std::int64_t v) {
  if (v < 0 || v >= static_cast<std::int64_t>(book.variables.size())) return nullptr;
  return &book.variables[static_cast<std::size_t>(v)];
}

// A variable by its name, as the author knows it; by its number when it has none.
std::string VariableName(const BookSource& book, std::int64_t v) {
  const bookc::VariableSource* var = VariableOf(book, v);
  return var != nullptr && !var->name.empty() ? var->name : "%" + std::to_string(v);
}

// A value as the variable shows it: the text of a text variable's value, a
// picture variable's picture, a number as it is.
std::string ValueName(const BookSource& book, std::int64_t v, std::int64_t value) {
  // A value with no entry in the variable's list is shown as its number, so the index below is in
  // range.
  const bookc::VariableSource* var = VariableOf(book, v);
  if (var == nullptr || var->kind == kNumberVariable || value < 0 ||
      value >= static_cast<std::int64_t>(var->values.size()))
    return std::to_string(value);
  const bookc::ValueSource& shown = var->values[static_cast<std::size_t>(value)];
  return var->kind == kPictureVariable ? "picture " + std::to_string(shown.picture) : shown.text;
}

std::string DescribeChange(const BookSource& book, const VariableChange& c) {
  std::string name = VariableName(book, c.variable);
  switch (c.kind) {
    case VariableChange::Kind::Held: return name + " held";
    case VariableChange::Kind::NotHeld: return name + " not held";
    case VariableChange::Kind::Set: return name + " := " + ValueName(book, c.variable, c.value);
    // For a copy, value holds the number of the variable copied from, not a value.
    case VariableChange::Kind::Copy: return name + " := " + VariableName(book, c.value);
    case VariableChange::Kind::Random: return name + " := random";
    // A negative number brings its own minus sign: "Gold -3" against "Gold +3".
    case VariableChange::Kind::Add: return name + (c.value < 0 ? " " : " +") + std::to_string(c.value);
    case VariableChange::Kind::None: break;
  }
  return name;
}

// Answers the reader can match: not blank, and not one an earlier answer already takes.
std::vector<char> PossibleAnswers(const std::vector<std::string>& answers) {
  // The result runs parallel to the answers. For "yes", "no", "yes" it is 1, 1, 0, as the first
  // "yes" takes every match.
  std::vector<char> possible;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    bool ok = !BlankAnswer(answers[i].c_str());
    for (std::size_t j = 0; j < i && ok; ++j) ok = !SameAnswer(answers[j].c_str(), answers[i].c_str());
    possible.push_back(ok);
  }
  return possible;
}

class GraphBuilder {
 public:
  GraphBuilder(const BookSource& book, StoryGraph& g) : book_(book), g_(g) {}

  void run() {
    // A paragraph may be numbered above the book's total, so the tables are sized by the highest
    // number found. Index 0 stays unused.
    int highest = book_.paragraphTotal();
    for (const ParagraphSource& p : book_.paragraphs) highest = std::max(highest, p.number);
    g_.paragraphTotal = book_.paragraphTotal();
    g_.paragraph.assign(static_cast<std::size_t>(highest) + 1, nullptr);
    g_.inStory.assign(g_.paragraph.size(), 0);
    g_.onSideTrip.assign(g_.paragraph.size(), 0);
    for (const ParagraphSource& p : book_.paragraphs) {
      g_.paragraph[static_cast<std::size_t>(p.number)] = &p;
      // Placed and parsed commands are filled in step, and the other checks rely on index i
      // meaning the same command in both.
      ParagraphCommands pc;
      pc.source = &p;
      pc.placed = SplitCommands(p.text.text);
      for (const PlacedCommand& c : pc.placed) pc.parsed.push_back(ParseCommand(c.text));
      g_.commands.push_back(std::move(pc));
    }
    // Asked only after the loop above has filled the paragraph table.
    g_.characterPage = !g_.hasText(kCharacterParagraph);
    heldVariables();
    // Must be complete before edges are made, since a <u> can offer a point recorded in a later
    // paragraph.
    collectRecorders();
    for (const ParagraphCommands& pc : g_.commands)
      for (std::size_t i = 0; i < pc.parsed.size(); ++i) edges(pc, pc.placed[i], pc.parsed[i]);
    if (g_.characterPage) descriptions();
    reach();
  }

 private:
  // Marks what could be held by looking at the commands alone; whether the reader reaches them or
  // their conditions hold is not asked.
  void heldVariables() {
    g_.heldVariable.assign(book_.variables.size(), 0);
    for (std::size_t v = 0; v < book_.variables.size(); ++v)
      if (book_.variables[v].name == "Character") g_.heldVariable[v] = 1;
    for (const ParagraphCommands& pc : g_.commands)
      for (const ParsedCommand& c : pc.parsed)
        for (const VariableRef& r : c.variables) {
          if (r.variable < 0 || r.variable >= static_cast<std::int64_t>(book_.variables.size())) continue;
          auto v = static_cast<std::size_t>(r.variable);
          // A <Q> clears the flag, so it does not make a variable one that can be held.
          if (c.letter == 'N' && r.use == VariableUse::SetHeld) g_.heldVariable[v] = 1;
          // A number with a low byte of 1.
          if (book_.variables[v].kind == kNumberVariable && r.use == VariableUse::SetValue) g_.heldVariable[v] = 1;
        }
  }

  void collectRecorders() {
    for (const ParagraphCommands& pc : g_.commands)
      for (const ParsedCommand& c : pc.parsed)
        if (c.letter == 's')
          for (const NumberRef& k : c.restartPoints) recorders_[k.value].push_back(pc.source->number);
  }

  void add(const ParagraphCommands& pc, const PlacedCommand& placed, const CommandTarget& t, EdgeKind kind,
           std::string label) {
    // A written target is one less than its paragraph, so the bound is one less than usual. With a
    // highest paragraph of 40 the table has 41 entries: 39 leads to 40 and is kept, 40 is dropped.
    // Callers that go on to change the new edge must first check that one was added.
    if (t.written < 0 || t.written >= static_cast<std::int64_t>(g_.paragraph.size()) - 1) return;
    StoryEdge e;
    e.from = pc.source->number;
    e.to = static_cast<int>(ParagraphOfWritten(t.written));
    e.kind = kind;
    e.label = std::move(label);
    e.at = pc.source->text.place(placed.at(t.offset));
    g_.edges.push_back(std::move(e));
  }

  void edges(const ParagraphCommands& pc, const PlacedCommand& placed, const ParsedCommand& c) {
    switch (c.letter) {
      case 'M':
      case 'g':
      case 'm': {
        EdgeKind kind = c.letter == 'M' ? EdgeKind::Button : c.letter == 'g' ? EdgeKind::SideTrip : EdgeKind::MainStory;
        for (const CommandTarget& t : c.targets) add(pc, placed, t, kind, c.label);
        return;
      }
      case 'N':
      case 'Q':
      case 'R':
      case 'r':
        // Without a hotword the command only changes the variable and leads nowhere.
        if (!c.hotword) return;
        for (const CommandTarget& t : c.targets) add(pc, placed, t, EdgeKind::Variable, c.label + ": " + DescribeChange(book_, c.change));
        return;
      case 'n':
      case 'p':
        for (const CommandTarget& t : c.targets)
          add(pc, placed, t, c.letter == 'n' ? EdgeKind::Next : EdgeKind::Prev, c.letter == 'n' ? "Next" : "Prev");
        return;
      case 'L':
      case 'd': {
        std::vector<DiceBand> bands = RollBands(c);
        for (std::size_t i = 0; i < c.targets.size(); ++i) {
          const DiceBand& b = bands[i];
          // A band from 2 to 5 reads "2-5", one with a single roll "7", and one that no roll can
          // hit "never".
          std::string rolls = b.rolls == 0 ? "never" : b.lowest == b.highest ? std::to_string(b.lowest)
                                                     : std::to_string(b.lowest) + "-" + std::to_string(b.highest);
          std::size_t before = g_.edges.size();
          add(pc, placed, c.targets[i], EdgeKind::Dice,
              c.label + ": " + rolls + (b.rolls == 0 ? "" : " (" + Percent(b.probability) + ")"));
          // When add drops the target, back() would be an earlier edge, or nothing at all in an
          // empty list, and the band would be written to the wrong place.
          if (g_.edges.size() == before) continue;
          StoryEdge& e = g_.edges.back();
          e.probability = b.probability;
          e.lowest = b.lowest;
          e.highest = b.highest;
          e.possible = b.rolls > 0;
        }
        return;
      }
      case 'S': {
        std::vector<char> possible = PossibleAnswers(c.answers);
        for (const CommandTarget& t : c.targets) {
          // A target without the answer role, or whose group has no answer, is labelled as the way
          // for any other answer and keeps its default possibility.
          bool answer = t.role == TargetRole::Answer && static_cast<std::size_t>(t.group) < c.answers.size();
          std::size_t before = g_.edges.size();
          add(pc, placed, t, EdgeKind::Answer,
              answer ? "\"" + c.answers[static_cast<std::size_t>(t.group)] + "\"" : "any other answer");
          if (g_.edges.size() > before && answer) g_.edges.back().possible = possible[static_cast<std::size_t>(t.group)];
        }
        return;
      }
      case 'u':
        // The edges lead to the paragraphs that record the point, not to the one its table entry
        // names. A point never recorded gives no edge.
        for (const NumberRef& k : c.restartPoints) {
          auto found = recorders_.find(k.value);
          if (found == recorders_.end()) continue;
          for (int paragraph : found->second) {
            CommandTarget t;
            // Put into written form because add converts it back: paragraph 12 becomes 11 here and
            // 12 again there.
            t.written = WrittenOfParagraph(paragraph);
            t.offset = k.offset;
            add(pc, placed, t, EdgeKind::Restart, c.label.empty() ? "*" + std::to_string(k.value) : c.label);
          }
        }
        return;
      default:
        return;
    }
  }

  // Links the character page to the description of each variable that can be held. The table gives
  // real paragraph numbers, so these edges are built directly instead of through add, which
  // expects the written form.
  void descriptions() {
    for (std::size_t v = 0; v < book_.variables.size(); ++v) {
      const bookc::VariableSource& var = book_.variables[v];
      if (!g_.canBeHeld(static_cast<int>(v))) continue;
      if (var.describe < 1 || var.describe >= static_cast<int>(g_.paragraph.size())) continue;
      StoryEdge e;
      e.from = kCharacterParagraph;
      e.to = var.describe;
      e.kind = EdgeKind::Description;
      e.label = var.name;
      e.at = var.describeAt;
      g_.edges.push_back(std::move(e));
    }
  }

  void reach() {
    // Holds pointers into g_.edges, so no edge may be added while the search runs.
    std::multimap<int, const StoryEdge*> from;
    for (const StoryEdge& e : g_.edges)
      if (e.possible) from.emplace(e.from, &e);
    std::deque<std::pair<int, bool>> queue;  // paragraph, in the main story
    // Marks a paragraph as it enters the queue, so each is queued at most once per mode and loops
    // in the story come to an end. The same paragraph may be seen both in the main story and on a
    // side trip.
    auto visit = [&](int n, bool story) {
      std::vector<char>& seen = story ? g_.inStory : g_.onSideTrip;
      if (n < 1 || n >= static_cast<int>(seen.size()) || seen[static_cast<std::size_t>(n)]) return;
      seen[static_cast<std::size_t>(n)] = 1;
      queue.emplace_back(n, story);
    };
    visit(kStart, true);
    for (int n : kMenuParagraphs) visit(n, false);
    while (!queue.empty()) {
      auto [n, story] = queue.front();
      queue.pop_front();
      auto [first, last] = from.equal_range(n);
      for (auto it = first; it != last; ++it) {
        const StoryEdge& e = *it->second;
        // The kind of edge decides the mode that follows. If story paragraph 10 has a side trip to
        // 50, whose Next is 51, both are marked as side trip; a main story edge from 51 to 11 then
        // marks 11 as story.
        switch (e.kind) {
          case EdgeKind::MainStory:
          case EdgeKind::Restart:
            visit(e.to, true);
            break;
          case EdgeKind::SideTrip:
          case EdgeKind::Description:
            visit(e.to, false);
            break;
          default:
            visit(e.to, story);
            break;
        }
      }
    }
  }

  const BookSource& book_;
  StoryGraph& g_;
  std::map<std::int64_t, std::vector<int>> recorders_;  // restart point -> paragraphs of its <s>
};

}  // namespace

// The graph keeps pointers to the book's paragraphs, so the book must outlive it and its paragraph
// list must not change meanwhile.
StoryGraph BuildStoryGraph(const BookSource& book) {
  StoryGraph g;
  GraphBuilder(book, g).run();
  return g;
}

}  // namespace qv::lint
