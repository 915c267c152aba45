// The shape of a book: which paragraph leads to which, by what kind of
// choice, and which paragraphs the reader can reach from the start of the
// book and the menu, in the main story or on a side trip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bookc/source.h"
#include "tools/lint/command_model.h"
#include "tools/lint/paragraph_text.h"

namespace qv::lint {

enum class EdgeKind : std::uint8_t {
  Button,       // M: follows the reader's mode
  MainStory,    // m
  SideTrip,     // g
  Dice,         // L d: one edge per band
  Answer,       // S: one edge per answer, and the failure
  Variable,     // a deferred N Q R r
  Next,         // n
  Prev,         // p
  Restart,      // u: restores a restart point, back in the main story
  Description,  // the character page's item buttons to their description paragraphs
};

struct StoryEdge {
  int from = 0;  // paragraph numbers
  int to = 0;
  EdgeKind kind = EdgeKind::Button;
  std::string label;         // the hotword's label, the answer, the change
  double probability = -1;   // Dice: the chance of the band
  int lowest = 0, highest = 0;  // Dice: its rolls
  bool possible = true;      // false: a dice band or answer that is never taken
  bookc::Location at;        // where it is written
};

// One paragraph's commands, read once.
struct ParagraphCommands {
  const bookc::ParagraphSource* source = nullptr;
  std::vector<PlacedCommand> placed;
  std::vector<ParsedCommand> parsed;  // one per placed command
};

struct StoryGraph {
  int paragraphTotal = 0;
  // Indexed by paragraph number (0 unused): what is written, and reach.
  std::vector<const bookc::ParagraphSource*> paragraph;
  std::vector<ParagraphCommands> commands;  // in the order written
  std::vector<StoryEdge> edges;
  std::vector<char> inStory;  // reached by a main-story move (or the start)
  std::vector<char> onSideTrip;  // reached on a side trip (the menu, g, item descriptions)
  bool characterPage = false;  // paragraph 6 has no text: the reader's character page stands there
  // Indexed by variable: whether it can show on the character page (see canBeHeld).
  std::vector<char> heldVariable;

  bool hasText(int n) const { return n >= 1 && n < static_cast<int>(paragraph.size()) && paragraph[static_cast<std::size_t>(n)] != nullptr; }
  // A page the reader can show: a paragraph with text, or 6 and 7, which
  // the reader's own pages stand in for.
  bool leadsSomewhere(int n) const { return hasText(n) || n == 6 || n == 7; }
  bool reached(int n) const { return inStory[static_cast<std::size_t>(n)] || onSideTrip[static_cast<std::size_t>(n)]; }
  // Whether a variable can show on the character page: held by some N, the
  // character variable, or a number that is set (its low byte is its held flag).
  bool canBeHeld(int variable) const {
    return variable >= 0 && variable < static_cast<int>(heldVariable.size()) &&
           heldVariable[static_cast<std::size_t>(variable)];
  }
};

StoryGraph BuildStoryGraph(const bookc::BookSource& book);

}  // namespace qv::lint
