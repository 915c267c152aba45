// If, else-if and else: the O / o / E chain and its expression evaluator.
#pragma once

#include <cstdint>

#include "script/argument_reader.h"

namespace qv {

struct PageBuild;

// The value of the condition command's expression (0 false); in is left
// where the evaluation stopped.
std::uint8_t EvaluateCondition(PageBuild& b, ArgumentReader& in);

}  // namespace qv
