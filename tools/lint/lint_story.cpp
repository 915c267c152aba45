// Where the book leads: targets without a page, paragraphs the reader can
// never reach, and story paragraphs that stop without being an ending.
#include <string>

#include "tools/lint/lint_checks.h"

namespace qv::lint {
namespace {

// Walks the targets of each parsed command and reports those inside the book that lead nowhere.
// The message points at the target itself, through its offset, not at the start of the command.
void CommandTargets(LintContext& c) {
  const StoryGraph& g = c.graph;
  for (const ParagraphCommands& pc : g.commands) {
    for (std::size_t i = 0; i < pc.parsed.size(); ++i) {
      for (const CommandTarget& t : pc.parsed[i].targets) {
        // A missing target is reported as such; one outside the book by the compiler.
        std::int64_t p = ParagraphOfWritten(t.written);
        // The range is tested before the cast, so a 64-bit number reaches leadsSomewhere only once
        // it is known to lie within the book.
        if (!t.given || p < 1 || p > g.paragraphTotal || g.leadsSomewhere(static_cast<int>(p))) continue;
        std::string message = "target " + std::to_string(t.written) + " leads to paragraph " + std::to_string(p) +
                              ", which has no text: the reader shows \"Paragraph " + std::to_string(p) +
                              " does not exist\"";
        // Helps when the paragraph's own number was written. With target 12, no text in paragraph
        // 13 and some in paragraph 12, the hint says that 11 leads to paragraph 12.
        if (g.hasText(static_cast<int>(t.written)))
          message += " (a paragraph in a command is written one less than its number: " +
                     std::to_string(WrittenOfParagraph(t.written)) + " leads to paragraph " +
                     std::to_string(t.written) + ")";
        c.error(LintContext::place(pc, pc.placed[i], t.offset), message);
      }
    }
  }
}

// The tables hold paragraph numbers as they are, so nothing is converted here as it is for a
// command's target.
void TableTargets(LintContext& c) {
  const StoryGraph& g = c.graph;
  for (const bookc::RestartSource& r : c.book.restarts) {
    if (r.paragraph <= g.paragraphTotal && !g.leadsSomewhere(r.paragraph))
      c.error(r.paragraphAt, "restart point *" + std::to_string(r.number) + " names paragraph P" +
                                 std::to_string(r.paragraph) + ", which has no text");
  }
  if (!g.characterPage) return;  // paragraph 6 is the book's own page: no item buttons lead anywhere
  for (std::size_t v = 0; v < c.book.variables.size(); ++v) {
    const bookc::VariableSource& var = c.book.variables[v];
    if (var.describe > g.paragraphTotal || g.leadsSomewhere(var.describe)) continue;
    // A variable that can never be held gets no button, so its description is not asked for.
    if (!g.canBeHeld(static_cast<int>(v))) continue;
    c.error(var.describeAt, "variable %" + std::to_string(v) + " (" + var.name +
                                ") is described by paragraph P" + std::to_string(var.describe) +
                                ", which has no text: its button on the character page leads nowhere");
  }
}

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void Unreached(LintContext& c) {
  const StoryGraph& g = c.graph;
  for (const bookc::ParagraphSource& p : c.book.paragraphs) {
    if (Blank(p.text.text) || g.reached(p.number)) continue;
    bool led = false, possible = false;
    for (const StoryEdge& e : g.edges) {
      // A link from the paragraph to itself cannot be what first brings the reader there, so it
      // does not count.
      if (e.to != p.number || e.from == p.number) continue;
      led = true;
      possible = possible || e.possible;
    }
    // The graph follows every possible edge out of a paragraph it has marked, so a possible edge
    // into an unreached paragraph must start at another unreached one.
    std::string why = !led        ? "no choice, target or table field leads to it"
                      : possible ? "only paragraphs that are never reached lead to it"
                                 : "only a dice band or answer that is never taken leads to it";
    c.warn(p.at, "paragraph " + std::to_string(p.number) + " is never reached from paragraph 2 or the menu: " + why);
  }
}

bool HasWayOn(const ParagraphCommands& pc) {
  for (const ParsedCommand& cmd : pc.parsed) {
    if (cmd.hotword) return true;
    // A Next or Prev counts only when its first target is written out.
    if ((cmd.letter == 'n' || cmd.letter == 'p') && !cmd.targets.empty() && cmd.targets[0].given) return true;
  }
  return false;
}

void DeadEnds(LintContext& c) {
  const StoryGraph& g = c.graph;
  for (const ParagraphCommands& pc : g.commands) {
    const bookc::ParagraphSource& p = *pc.source;
    // Paragraphs reached only on a side trip are passed over. The index fits, as inStory is sized
    // by the highest paragraph number in the source.
    if (p.ending || !g.inStory[static_cast<std::size_t>(p.number)] || HasWayOn(pc)) continue;
    c.warn(p.at, "paragraph " + std::to_string(p.number) +
                     " has no way on (no hotword, Next or Prev) and is not marked as an ending: write @paragraph " +
                     std::to_string(p.number) + " ending if the story may stop here");
  }
}

}  // namespace

void LintStory(LintContext& c) {
  CommandTargets(c);
  TableTargets(c);
  Unreached(c);
  DeadEnds(c);
}

}  // namespace qv::lint
