/*
 * Walks both strings in step without copying them, passing over spaces wherever they stand.
 */
#include "script/answer_rule.h"

namespace qv {

bool SameAnswer(const char* a, const char* b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (;;) {
    while (*a == ' ') ++a;
    while (*b == ' ') ++b;
    // Trailing spaces are already skipped, so "ab " equals "A B".
    if (*a == '\0' || *b == '\0') return *a == '\0' && *b == '\0';
    if (upper(*a) != upper(*b)) return false;
    ++a;
    ++b;
  }
}

bool BlankAnswer(const char* text) {
  while (*text == ' ') ++text;
  return *text == '\0';
}

}  // namespace qv
