/*
 * Finds the one known word a single edit away from a mistyped one, by measuring it against each
 * candidate with a row-by-row table of edit distances.
 */
#include "tools/bookc/suggestions.h"

#include <algorithm>

namespace qv::bookc {

int EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the table are enough: the swap looks two back.
  std::vector<int> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      int change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      // A swap, ab for ba, costs 1 from the cell two back, where single edits would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    before.swap(last);
    last.swap(row);
  }
  return last[b.size()];
}

std::string OneSlipFrom(std::string_view word, const std::vector<std::string_view>& known) {
  std::string_view found;
  int matches = 0;
  for (std::string_view k : known) {
    if (k == word || EditDistance(word, k) != 1) continue;
    // A repeat of the match just found is not counted again, so a word listed twice does not make
    // the guess ambiguous.
    if (matches == 0 || k != found) ++matches;
    found = k;
  }
  return matches == 1 ? std::string(found) : std::string();
}

}  // namespace qv::bookc
