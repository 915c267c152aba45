// If, else-if and else: the O / o / E chain and its expression evaluator.
#pragma once

#include <cstdint>

namespace qv {

struct Reader;

void InstallConditionCommands(Reader& r);

// The value of the expression in the command text in hand (0 false).
std::uint8_t EvaluateCondition(Reader& r);

}  // namespace qv
