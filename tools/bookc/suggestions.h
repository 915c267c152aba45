// "Did you mean ...?": the known word one slip away from what was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::bookc {

// The edits that turn a into b, counting a swap of two neighbouring
// characters as one (so "paragrpah" is one slip from "paragraph").
int EditDistance(std::string_view a, std::string_view b);

// The one known word one edit away from word; empty when there is none, or
// more than one (a guess between two would mislead).
std::string OneSlipFrom(std::string_view word, const std::vector<std::string_view>& known);

}  // namespace qv::bookc
