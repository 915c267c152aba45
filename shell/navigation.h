// Where the reader is and where it goes next; every change of screen is a
// move made here.
#pragma once

#include <cstdint>

namespace qv {

struct Reader;

enum class TargetKind : std::uint8_t { None = 0, Paragraph = 1, BuiltInPage = 2 };

struct Target {
  TargetKind kind = TargetKind::None;
  std::int16_t value = 0;  // Paragraph: the written number (one less); BuiltInPage: the page number
};

enum class NavigationMode : std::uint8_t { Follow = 0, MainStory = 1, SideTrip = 2 };

struct Navigation {
  std::int16_t current = 2;
  std::int16_t returnParagraph = 2;
  bool mainStory = true;
  std::int32_t builtInPage = 3;
  Target next;
  Target prev;
  bool pageDirty = true;
  std::int32_t scrollOffset = 0;
  bool actionLatch = false;
};

// Moves take real paragraph numbers. Each returns after the new page has
// been rebuilt and painted.
void GoToParagraph(Reader& r, std::int16_t paragraph, NavigationMode mode);
void SideTripTo(Reader& r, std::int16_t paragraph);
void ShowBuiltInPage(Reader& r, std::int32_t page);
void SetNextTarget(Reader& r, TargetKind kind, std::int16_t value);
void SetPrevTarget(Reader& r, TargetKind kind, std::int16_t value);
void ClearTargets(Reader& r);
void RequestRepaint(Reader& r);

}  // namespace qv
