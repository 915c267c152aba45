/*
 * Turns a variable's minimum and limit into an inclusive range, and words that range for a
 * finding. Both the range and its description look the variable up through one bounds-checked
 * helper, so a number the book lacks yields a default range or "does not exist" instead of a read
 * past the table. Clamping needs only a range made earlier, not the book.
 */
#include "tools/lint/variable_ranges.h"

#include <algorithm>

namespace qv::lint {
namespace {

constexpr std::size_t kValuesListed = 4;  // a longer list is named by its ends

const bookc::VariableSource* Find(const bookc::BookSource& book, std::int64_t v) {
  return v >= 0 && v < static_cast<std::int64_t>(book.variables.size()) ? &book.variables[static_cast<std::size_t>(v)]
                                                                          : nullptr;
}

}  // namespace

ValueRange RangeOf(const bookc::BookSource& book, std::int64_t variable) {
  const bookc::VariableSource* v = Find(book, variable);
  if (v == nullptr) return {};
  // The limit is exclusive: minimum 0 and limit 100 give 0 to 99. With limit 0 the max raises -1
  // back to the minimum, so the highest is never below the lowest.
  return {v->minimum, std::max<std::int64_t>(v->minimum, v->limit - 1)};
}

std::int64_t Clamped(const ValueRange& range, std::int64_t k) {
  // The reader's order: the top first, then the minimum.
  if (k > range.highest) k = range.highest;
  if (k < range.lowest) k = range.lowest;
  return k;
}

std::string DescribeRange(const bookc::BookSource& book, std::int64_t variable) {
  const bookc::VariableSource* v = Find(book, variable);
  std::string name = "%" + std::to_string(variable);
  if (v == nullptr) return name + " does not exist";
  name += " (" + v->name + ")";
  ValueRange r = RangeOf(book, variable);
  if (r.lowest == r.highest) {
    std::string why = v->kind != kNumberVariable && v->values.empty() ? " has no value list, so its value is always "
                                                                      : "'s value is always ";
    return name + why + std::to_string(r.lowest);
  }
  std::string range = name + " holds " + std::to_string(r.lowest) + " to " + std::to_string(r.highest);
  if (v->kind == kNumberVariable) return range + " (limit " + std::to_string(v->limit) + ")";
  auto value = [v](std::int64_t i) {
    const bookc::ValueSource& entry = v->values[static_cast<std::size_t>(i)];
    return std::to_string(i) + " " + (v->kind == kPictureVariable ? "picture " + std::to_string(entry.picture) : entry.text);
  };
  // The lambda indexes the value list unchecked, so a range that leaves the list is named by its
  // numbers alone. An empty list ends here too.
  if (r.lowest < 0 || r.highest >= static_cast<std::int64_t>(v->values.size())) return range;
  if (v->values.size() <= kValuesListed) {
    std::string list;
    for (std::int64_t i = r.lowest; i <= r.highest; ++i) list += (list.empty() ? "" : ", ") + value(i);
    return range + " (" + list + ")";
  }
  return range + " (" + value(r.lowest) + " to " + value(r.highest) + ")";
}

}  // namespace qv::lint
