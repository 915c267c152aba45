// Qt's key codes as the Windows virtual keys the core speaks.
#pragma once

#include <cstdint>

namespace qv {

// 0 for a key the reader has no virtual key for.
std::int32_t VirtualKeyFor(int qtKey);

}  // namespace qv
