// The basic command set: styles, breaks, tabs, alignment, pictures, titles,
// sounds and the Next and Prev targets.
#pragma once

#include <cstdint>

namespace qv {

struct PageBuild;

// Plays the sound table's entry in the background when the sound switch is 1.
void PlayBookSound(PageBuild& b, std::int16_t index);
void StopSound(PageBuild& b);

}  // namespace qv
