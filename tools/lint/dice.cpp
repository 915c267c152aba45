/*
 * Works out which target each roll of a command's die leads to, and how likely that is. RollBands
 * first builds one entry per target, with its threshold as written and in 8 bits, then walks the
 * rolls from 1 up and credits each to the first band that takes it, or else to a failure target.
 */
#include "tools/lint/dice.h"

#include <algorithm>

#include "script/command_table.h"

namespace qv::lint {
namespace {

constexpr int kRandomValues = 32768;  // NextRandom returns 0 to 32767

std::int32_t Low8(std::int64_t v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 0xFF)); }

// How often NextRandom() % sides + 1 gives roll.
int Weight(int roll, int sides) { return kRandomValues / sides + (roll - 1 < kRandomValues % sides ? 1 : 0); }

}  // namespace

int DiceSides(char letter) {
  const CommandSpec* spec = FindCommand(letter);
  // 0 for an unknown letter, which leaves the loop over the rolls in RollBands nothing to do.
  return spec != nullptr ? spec->dieSides : 0;
}

std::vector<DiceBand> RollBands(const ParsedCommand& command) {
  std::vector<DiceBand> bands;
  int sides = DiceSides(command.letter);
  // The thresholds the reader keeps: the first, then running sums; a roll
  // meets only the bands the command table says it rolls.
  std::int64_t sum = 0;
  std::int32_t kept = 0;
  for (const CommandTarget& t : command.targets) {
    DiceBand b;
    b.role = t.role;
    b.group = t.group;
    if (t.role == TargetRole::Band && static_cast<std::size_t>(t.group) < command.thresholds.size()) {
      std::int64_t written = command.thresholds[static_cast<std::size_t>(t.group)];
      sum += written;
      // Thresholds 100 and 50 add up to 150, which is kept as -106, so no roll can meet the second
      // band.
      kept = t.group == 0 ? Low8(written) : Low8(kept + written);
      b.sum = sum;
      b.threshold = kept;
    }
    bands.push_back(b);
  }
  const CommandSpec* spec = FindCommand(command.letter);
  std::size_t usable = std::min<std::size_t>(spec != nullptr ? spec->rolledBands : 0, bands.size());
  double total = kRandomValues;
  for (int roll = 1; roll <= sides; ++roll) {
    DiceBand* taken = nullptr;
    for (std::size_t i = 0; i < bands.size() && taken == nullptr; ++i) {
      if (bands[i].role != TargetRole::Band) continue;
      if (i < usable && roll <= bands[i].threshold) taken = &bands[i];
    }
    if (taken == nullptr) {
      for (DiceBand& b : bands)
        if (b.role == TargetRole::Failure) taken = &b;
    }
    if (taken == nullptr) continue;
    if (taken->rolls == 0) taken->lowest = roll;
    taken->highest = roll;
    ++taken->rolls;
    // 32768 is no multiple of 20, so on that die rolls 1 to 8 weigh 1639 each and 9 to 20 only
    // 1638.
    taken->probability += Weight(roll, sides) / total;
  }
  return bands;
}

}  // namespace qv::lint
