// Where the reader is and where it goes next; every change of screen is a
// move made here.
#pragma once

#include <cstdint>

#include "script/paragraph_move.h"
#include "shell/builtin_pages.h"

namespace qv {

struct Reader;

// The book's fixed paragraphs, which the menu and the bar lead to.
inline constexpr std::int16_t kStartParagraph = 2;
inline constexpr std::int16_t kRestartParagraph = 3;
inline constexpr std::int16_t kObjectiveParagraph = 4;
inline constexpr std::int16_t kCreditsParagraph = 5;
inline constexpr std::int16_t kCharacterParagraph = 6;  // without text: the character page
inline constexpr std::int16_t kHintsParagraph = 7;      // without text: the hints page

struct Navigation {
  std::int16_t current = kStartParagraph;
  std::int16_t returnParagraph = kStartParagraph;
  bool mainStory = true;
  std::int32_t builtInPage = kPresentsPage;  // pending: the intro, unless start-up skips it
};

// Moves take real paragraph numbers. Each changes the navigation state and
// asks the page cycle for the new page (shell/page_cycle.h), and returns
// after it has been rebuilt and painted.
void GoToParagraph(Reader& r, std::int16_t paragraph, NavigationMode mode);
void SideTripTo(Reader& r, std::int16_t paragraph);
void ShowBuiltInPage(Reader& r, std::int32_t page);

}  // namespace qv
