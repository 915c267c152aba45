/*
 * Reads numbers and sizes from text, a size being two numbers around an x. The results are written
 * only on success.
 */
#include "tools/runner/numbers.h"

namespace qv::runner {

bool ReadWholeNumber(const std::string& text, std::int32_t most, std::int32_t* value) {
  if (text.empty()) return false;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Tested after each digit, so v never grows far past most and cannot overflow, however long
    // the text.
    if (v > most) return false;
  }
  *value = static_cast<std::int32_t>(v);
  return true;
}

bool ReadSize(const std::string& text, std::int32_t most, std::int32_t* width, std::int32_t* height) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  std::int32_t w = 0;
  std::int32_t h = 0;
  // "1024x" fails on its empty height, "10x20x30" on the second x.
  if (!ReadWholeNumber(text.substr(0, x), most, &w) || !ReadWholeNumber(text.substr(x + 1), most, &h)) return false;
  if (w < 1 || h < 1) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace qv::runner
