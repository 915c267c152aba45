// Which rolls of a dice hotword lead where, by the reader's own rules: the
// thresholds are kept as signed 8-bit running sums, a roll (1 to 20 for L,
// 1 to 100 for d) takes the first band whose threshold it does not pass,
// and the roll comes from a 15-bit random number taken modulo the sides.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/lint/command_model.h"

namespace qv::lint {

struct DiceBand {
  TargetRole role = TargetRole::Band;  // Band or Failure
  int group = 0;
  std::int64_t sum = 0;        // the running sum of the thresholds as written (Band)
  std::int32_t threshold = 0;  // as the reader keeps it, in 8 bits (Band)
  int lowest = 0, highest = 0; // the rolls that lead here; none when rolls is 0
  int rolls = 0;
  double probability = 0;
};

// One band per target of an L or d command, in the order of its targets.
std::vector<DiceBand> RollBands(const ParsedCommand& command);

// Sides of the command's die, as the command table gives them: 20 for L, 100 for d.
int DiceSides(char letter);

}  // namespace qv::lint
