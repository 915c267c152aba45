/*
 * Searches a book for pages that suit particular checks, by assembling paragraphs in ascending
 * order and looking for tags in the resulting text. Both searches start at paragraph 2, pass over
 * paragraphs that fail to assemble, and return 0 when nothing fits. One text buffer serves a whole
 * search, so a match must be used or copied before the next paragraph is assembled.
 */
#include "platform/win32/smoke/book_pages.h"

#include <cstring>

#include "book/assembly.h"
#include "book/book.h"

namespace qv::smoke {

namespace {

bool Assembled(const Book& book, std::int16_t paragraph, TextBuffer& buffer) {
  return AssembleText(book, paragraph, buffer) == AssemblyResult::Assembled;
}

bool HasHotwordButton(const char* text) {
  return std::strstr(text, "<m ") != nullptr || std::strstr(text, "<M ") != nullptr ||
         std::strstr(text, "<g ") != nullptr;
}

bool HasPicture(const char* text) { return std::strstr(text, "<V") != nullptr || std::strstr(text, "<v") != nullptr; }

}  // namespace

std::int16_t FindPicturePage(const Book& book, bool* opensWithTitle) {
  TextBuffer buffer;
  std::int16_t withPicture = 0;
  bool withPictureTitled = false;
  // The p > 0 test ends the loop if the 16-bit counter wraps negative after 32767.
  for (std::int16_t p = 2; p <= book.paragraphCount && p > 0; ++p) {
    if (p >= 3 && p <= 7) continue;  // the restart, objective, credits, information and hints pages
    if (!Assembled(book, p, buffer) || !HasPicture(buffer.text)) continue;
    bool titled = std::strncmp(buffer.text, "<H>", 3) == 0;
    if (titled && HasHotwordButton(buffer.text)) {
      *opensWithTitle = true;
      return p;
    }
    // The first picture page is only a fallback: the scan goes on for one that also has a title
    // and a hotword button.
    if (withPicture == 0) {
      withPicture = p;
      withPictureTitled = titled;
    }
  }
  *opensWithTitle = withPictureTitled;
  return withPicture;
}

std::int16_t FindTypedAnswerPage(const Book& book, std::string* longestAnswer) {
  TextBuffer buffer;
  for (std::int16_t p = 2; p <= book.paragraphCount && p > 0; ++p) {
    if (!Assembled(book, p, buffer)) continue;
    const char* command = std::strstr(buffer.text, "<S ");
    if (command == nullptr) continue;
    const char* end = std::strchr(command, '>');
    std::string longest;
    for (const char* open = std::strchr(command, '('); open != nullptr && (end == nullptr || open < end);
         open = std::strchr(open + 1, '(')) {
      const char* close = std::strchr(open, ')');
      if (close == nullptr) break;
      std::string answer(open + 1, close);
      // Strictly longer, so the first of equals stays: (AB)(CDE)(FGH) gives CDE.
      if (answer.size() > longest.size()) longest = answer;
    }
    if (longest.empty()) continue;
    *longestAnswer = longest;
    return p;
  }
  // Here longestAnswer is left as the caller set it.
  return 0;
}

}  // namespace qv::smoke
