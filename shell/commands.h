// What the menu, the bar, the page buttons, the entry boxes and the timer do.
#pragma once

#include <cstdint>

#include "page/control_ids.h"

namespace qv {

struct Reader;

inline constexpr int kTypedAnswerSize = 200;
inline constexpr std::int32_t kIntroTimer = 1;
inline constexpr std::int32_t kIntroTimerMs = 2000;

struct CommandsState {
  char typedAnswer[kTypedAnswerSize] = {};
};

void HandleCommand(Reader& r, std::int32_t controlId, std::int32_t notification);
void HandleTimer(Reader& r, std::int32_t timerId);
// Chooses the page's hotword with that control id (ResolveHotword) and makes
// the move it asks for.
void FollowHotword(Reader& r, std::int16_t controlId, const char* typedText);

}  // namespace qv
