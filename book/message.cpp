/*
 * Cuts a text to a bounded, NUL-terminated stack copy and passes that to the platform's message
 * box; null becomes an empty string.
 */
#include "book/message.h"

#include <cstring>

#include "platform/platform.h"

namespace qv {

void ShowMessage(Platform& platform, const char* text) {
  constexpr std::size_t kMaxCharacters = 99;
  char copy[kMaxCharacters + 1];
  std::size_t n = 0;
  while (text != nullptr && n < kMaxCharacters && text[n] != '\0') ++n;
  if (n > 0) std::memcpy(copy, text, n);
  copy[n] = '\0';
  platform.messageBox(copy, nullptr, MessageBoxStyle::Ok, false);
}

}  // namespace qv
