// The control ids of the main window: what a WM_COMMAND-style message names.
#pragma once

#include <cstdint>

namespace qv {

// The menu items and the reader's own buttons.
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

// A page's controls: entry box n is 4000 + n, owner-drawn button n 5000 + n.
inline constexpr std::int32_t kEntryBoxIdBase = 4000;
inline constexpr std::int32_t kPageButtonIdBase = 5000;
inline constexpr std::int32_t kEntryConfirm = 1281;  // notification code of a confirmed entry box

}  // namespace qv
