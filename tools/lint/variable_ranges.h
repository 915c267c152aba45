// What a variable can hold: the values its limit and minimum let <R> and
// <r> store, and how a finding names them.
#pragma once

#include <cstdint>
#include <string>

#include "tools/bookc/source.h"
#include "tools/lint/condition_model.h"

namespace qv::lint {

// The values from the minimum to the limit less one (only the minimum
// when the limit is 0 or below it); 0 for a variable the book lacks.
ValueRange RangeOf(const bookc::BookSource& book, std::int64_t variable);

// "%0 (Lamp) holds 0 to 1 (0 unlit, 1 lit)", "%2 (Gold) holds 0 to 99
// (limit 100)", "%19 (Spark) has no value list, so its value is always 0".
std::string DescribeRange(const bookc::BookSource& book, std::int64_t variable);

// The value a variable holds after <R %v k>: k kept within its range.
std::int64_t Clamped(const ValueRange& range, std::int64_t k);

}  // namespace qv::lint
