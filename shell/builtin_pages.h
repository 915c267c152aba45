// The reader's own pages: the intro sequence (presents, title, credits),
// help, version, sound, and the character and hints pages.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace qv {

struct Book;
struct Reader;

inline constexpr std::int32_t kCreditsPage = 1;
inline constexpr std::int32_t kTitlePage = 2;
inline constexpr std::int32_t kPresentsPage = 3;
inline constexpr std::int32_t kHelpPage = 4;
inline constexpr std::int32_t kVersionPage = 6;
inline constexpr std::int32_t kSoundPage = 7;

// How many characters of the book's header texts each of the reader's own
// pages holds in its page buffer beside its own words (bookc refuses a
// header that needs more): the credits page shows @title, @author,
// @contact, @support, @copyright and @blurb, the version page @web, @title
// and @support, the hints page @support.
inline constexpr std::int32_t kCreditsPageHeaderRoom = 2502;
inline constexpr std::int32_t kVersionPageHeaderRoom = 2359;
inline constexpr std::int32_t kHintsPageHeaderRoom = 1422;

struct PagesState {
  explicit PagesState(const Book& book);
  std::vector<std::int16_t> itemSlots;  // per variable: the button id the character page made, or -1
  std::int16_t soundCheckBox = -1;      // button index of the sound check box
  ControlHandle soundCheckBoxControl = 0;
  bool characterPage = false;
  bool soundPage = false;
};

void BuildBuiltInPage(Reader& r);
void BuildPresentsPage(Reader& r);
void BuildTitlePage(Reader& r);
void BuildCreditsPage(Reader& r);
void BuildHelpPage(Reader& r);
void BuildVersionPage(Reader& r);
void BuildSoundPage(Reader& r);
void BuildCharacterPage(Reader& r);
void BuildHintsPage(Reader& r);
void OpenItemDescription(Reader& r, std::int32_t controlId);

}  // namespace qv
