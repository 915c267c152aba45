// The reader's own images: the control bar's buttons, which join the book's
// pictures in the bitmap table (the book compiler adds them from
// resources/bar/<id>.bmp), and the window's icon. The build reads the icon's
// id from here for the Windows resources.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr std::int32_t kIconImage = 420;

// The bar's buttons as they show when enabled, and Rtrn, Prev and Next off.
inline constexpr std::int32_t kBarRestartImage = 1107;
inline constexpr std::int32_t kBarInformationImage = 1108;
inline constexpr std::int32_t kBarReturnImage = 1109;
inline constexpr std::int32_t kBarPrevImage = 1110;
inline constexpr std::int32_t kBarNextImage = 1111;
inline constexpr std::int32_t kBarHelpImage = 1112;
inline constexpr std::int32_t kBarReturnOffImage = 1113;
inline constexpr std::int32_t kBarPrevOffImage = 1114;
inline constexpr std::int32_t kBarNextOffImage = 1115;

inline constexpr std::int32_t kBarImages[] = {
    kBarRestartImage, kBarInformationImage, kBarReturnImage,  kBarPrevImage,    kBarNextImage,
    kBarHelpImage,    kBarReturnOffImage,   kBarPrevOffImage, kBarNextOffImage,
};

}  // namespace qv
