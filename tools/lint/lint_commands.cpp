// Commands whose arguments do not read as their letter expects, unknown
// letters, and choices a command offers that the reader never takes.
#include <string>

#include "script/answer_rule.h"
#include "script/scanner.h"
#include "tools/lint/dice.h"
#include "tools/lint/lint_checks.h"

namespace qv::lint {
namespace {

// Groups count from 0 in the code and from 1 in messages.
std::string Ordinal(int group) { return std::to_string(group + 1); }

// The order of the tests picks the most telling reason. Thresholds 100 and 50 give a sum of 150
// kept as -106: that is also below 1, but the lost bits explain it, so they are tested first. On
// <d>, 100 and 5 pass every test, since 105 fits and is higher than 100, and end at the last line
// because the first band has taken rolls 1 to 100.
std::string NeverRolledReason(const DiceBand& band, const DiceBand* before, int sides) {
  if (band.role == TargetRole::Failure)
    return "the thresholds before it take every roll from 1 to " + std::to_string(sides);
  if (band.threshold != band.sum)
    return "its threshold adds up to " + std::to_string(band.sum) + ", which the reader keeps in 8 bits as " +
           std::to_string(band.threshold);
  if (band.threshold <= 0) return "its threshold is " + std::to_string(band.threshold) + " and every roll is at least 1";
  if (before != nullptr && band.threshold <= before->threshold)
    return "its threshold " + std::to_string(band.threshold) + " is no higher than the one before it";
  return "no roll from 1 to " + std::to_string(sides) + " reaches it";
}

void Dice(LintContext& c, const ParagraphCommands& pc, const PlacedCommand& placed, const ParsedCommand& cmd) {
  // One band per target in the same order, so i indexes both bands and cmd.targets.
  std::vector<DiceBand> bands = RollBands(cmd);
  int sides = DiceSides(cmd.letter);
  const DiceBand* before = nullptr;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const DiceBand& b = bands[i];
    const CommandTarget& t = cmd.targets[i];
    // <L>'s later groups are reported once, where they are read.
    bool ignoredGroup = cmd.letter == 'L' && b.role == TargetRole::Band && b.group > 0;
    if (b.rolls == 0 && !ignoredGroup) {
      std::string which = b.role == TargetRole::Failure ? "the failure target"
                                                         : "dice band " + Ordinal(b.group);
      c.warn(LintContext::place(pc, placed, t.offset),
             which + " of <" + cmd.letter + "> (target " + std::to_string(t.written) + ") can never be rolled: " +
                 NeverRolledReason(b, before, sides));
    }
    // Updated after the report, so before is the previous band that counted; a failure target
    // never becomes it.
    if (b.role == TargetRole::Band && !ignoredGroup) before = &b;
  }
}

void Answers(LintContext& c, const ParagraphCommands& pc, const PlacedCommand& placed, const ParsedCommand& cmd) {
  for (std::size_t i = 0; i < cmd.answers.size(); ++i) {
    std::int32_t offset = 0;
    // Finds the target that belongs to this answer, to place the warning; without one the offset
    // stays 0, the start of the command.
    for (const CommandTarget& t : cmd.targets)
      if (t.role == TargetRole::Answer && static_cast<std::size_t>(t.group) == i) offset = t.offset;
    const char* answer = cmd.answers[i].c_str();
    std::string which = "answer " + std::to_string(i + 1) + " (\"" + cmd.answers[i] + "\")";
    // Tested before the duplicates, so a blank answer gets one warning and not a second for
    // matching an earlier one.
    if (BlankAnswer(answer)) {
      c.warn(LintContext::place(pc, placed, offset),
             which + " can never be typed: a blank answer always leads to the failure target");
      continue;
    }
    // Only earlier answers can take the typing away, and the first match is enough: of three equal
    // answers, the second and third are each reported against the first.
    for (std::size_t j = 0; j < i; ++j) {
      if (!SameAnswer(cmd.answers[j].c_str(), answer)) continue;
      c.warn(LintContext::place(pc, placed, offset),
             which + " can never be taken: answer " + std::to_string(j + 1) +
                 " matches the same typing (case and spaces do not count)");
      break;
    }
  }
}

// Every hotword a paragraph could offer, as if every block were shown: the
// one that fills the reader's table is where the page would report it.
void HotwordTable(LintContext& c, const ParagraphCommands& pc) {
  int count = 0;
  for (std::size_t i = 0; i < pc.parsed.size(); ++i) {
    // The count goes up only for hotwords, so one command at most gets past here: the one that
    // fills the table. Were there room for 3 and 5 on offer, the warning would sit on the third
    // and give a total of 5.
    if (!pc.parsed[i].hotword || ++count != kHotwordCapacity) continue;
    int total = count;
    for (std::size_t j = i + 1; j < pc.parsed.size(); ++j) total += pc.parsed[j].hotword ? 1 : 0;
    c.warn(LintContext::place(pc, pc.placed[i], 0),
           "hotword " + std::to_string(count) + " of the " + std::to_string(total) +
               " this paragraph can offer: the reader's table holds " + std::to_string(kHotwordCapacity) +
               ", so a page that shows this many says \"Hotwords structure array overflow\"" +
               (total > kHotwordCapacity ? " and drops the ones after it" : ""));
    return;
  }
}

}  // namespace

void LintCommands(LintContext& c) {
  for (const ParagraphCommands& pc : c.graph.commands) {
    for (std::size_t i = 0; i < pc.parsed.size(); ++i) {
      // placed[i] and parsed[i] are the same command: one gives the place, the other the meaning.
      const PlacedCommand& placed = pc.placed[i];
      const ParsedCommand& cmd = pc.parsed[i];
      for (const CommandProblem& p : cmd.problems)
        c.report(LintContext::place(pc, placed, p.offset), p.message,
                 p.error ? bookc::Severity::Error : bookc::Severity::Warning);
      if (cmd.letter == 'L' || cmd.letter == 'd') Dice(c, pc, placed, cmd);
      if (cmd.letter == 'S') Answers(c, pc, placed, cmd);
    }
    HotwordTable(c, pc);
  }
}

}  // namespace qv::lint
