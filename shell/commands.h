// What the menu, the bar, the page buttons, the entry boxes and the timer do.
#pragma once

#include <cstdint>

namespace qv {

struct Reader;

inline constexpr int kTypedAnswerSize = 200;
inline constexpr std::int32_t kIntroTimer = 1;
inline constexpr std::int32_t kIntroTimerMs = 2000;

namespace cmd {
inline constexpr std::int32_t kBeginning = 500;
inline constexpr std::int32_t kInformation = 501;
inline constexpr std::int32_t kRestart = 502;
inline constexpr std::int32_t kObjective = 503;
inline constexpr std::int32_t kSounds = 504;
inline constexpr std::int32_t kHints = 506;
inline constexpr std::int32_t kAbout = 507;
inline constexpr std::int32_t kCredits = 508;
inline constexpr std::int32_t kExit = 509;
inline constexpr std::int32_t kReturn = 510;
inline constexpr std::int32_t kNext = 511;
inline constexpr std::int32_t kPrev = 512;
inline constexpr std::int32_t kHelp = 513;
inline constexpr std::int32_t kSoundCheckBox = 518;
inline constexpr std::int32_t kSoundOk = 519;
}  // namespace cmd

struct CommandsState {
  char typedAnswer[kTypedAnswerSize] = {};
};

void HandleCommand(Reader& r, std::int32_t controlId, std::int32_t notification);
void HandleTimer(Reader& r, std::int32_t timerId);

}  // namespace qv
