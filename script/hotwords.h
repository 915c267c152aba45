// Hotwords: the choices a page offers, and what choosing one does.
#pragma once

#include <cstdint>
#include <optional>

#include "script/answer_rule.h"
#include "script/paragraph_move.h"
#include "script/scanner.h"

namespace qv {

struct PageBuild;

inline constexpr int kAnswerSize = 20;  // up to 19 characters
inline constexpr int kLabelSize = 100;  // up to 99 characters

struct HotwordEntry {
  char kind = 0;  // M g m L d S u N Q R
  std::int16_t number = 0;
  std::int32_t value = 0;
  std::int8_t secondThreshold = 0;
  std::int8_t thirdThreshold = 0;
  char answers[3][kAnswerSize] = {};
  std::int16_t controlId = 0;
  std::int16_t firstTarget = 0;  // written paragraph numbers (one less than the paragraph)
  std::int16_t failureTarget = 0;
  std::int16_t secondTarget = 0;
  std::int16_t thirdTarget = 0;
};

// The count in use is the scanner's hotword count.
struct Hotwords {
  HotwordEntry entries[kHotwordCapacity];
};

struct RandomGenerator {
  std::uint32_t state = 0;
  bool seeded = false;
};

// Makes the button of the command's label or picture and stores its control
// id and the command's target in the next free entry.
void AddHotwordControl(PageBuild& b, const Command& command);

// The next free entry, or nullptr when the table is full.
HotwordEntry* NextHotwordEntry(PageBuild& b);
// The next free entry, emptied and given its kind; nullptr when the table is
// full, and the command that wanted it is dropped (the dispatcher reports it).
HotwordEntry* BeginHotword(PageBuild& b, char kind);

// What choosing the hotword with that control id does: its change of
// variables or restart point is made, and the move it asks for returned, for
// the shell to make; none when no hotword of the page has that id.
std::optional<ParagraphMove> ResolveHotword(PageBuild& b, std::int16_t controlId, const char* typedText);
std::int32_t NextRandom(PageBuild& b);  // 0 to 32767

}  // namespace qv
