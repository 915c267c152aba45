// A move to a paragraph as the interpreter asks for it: the shell makes it.
#pragma once

#include <cstdint>

namespace qv {

// Follow stays in the main story or on the side trip the reader is on;
// MainStory also moves the return paragraph; SideTrip leaves it alone.
enum class NavigationMode : std::uint8_t { Follow = 0, MainStory = 1, SideTrip = 2 };

struct ParagraphMove {
  std::int16_t paragraph = 0;  // the real number, not the written one
  NavigationMode mode = NavigationMode::Follow;
};

}  // namespace qv
