// The desktop backends' decision about a press on a button: the second
// press of a double click whose first click acted does nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/double_click.h"

namespace qv {
namespace {

constexpr DoubleClickLimits kLimits{500, 2, 2};

struct Press {
  std::uint32_t time;
  std::int32_t x, y;
};

bool Drops(DoubleClickFilter& filter, Press p) { return filter.dropsPress(p.time, p.x, p.y, kLimits); }

TEST(DoubleClickFilter, DropsOnlyTheSecondPressOfADoubleClickWhoseFirstActed) {
  struct Case {
    const char* name;
    Press first;
    bool acted;
    Press second;
    bool dropped;
  };
  const Case cases[] = {
      {"at once, in the same place", {1000, 50, 60}, true, {1100, 50, 60}, true},
      {"at the edge of the time and of the place", {1000, 50, 60}, true, {1500, 52, 58}, true},
      {"a moment too late", {1000, 50, 60}, true, {1501, 50, 60}, false},
      {"a pixel too far across", {1000, 50, 60}, true, {1100, 53, 60}, false},
      {"a pixel too far down", {1000, 50, 60}, true, {1100, 50, 57}, false},
      {"after a first press that did not act", {1000, 50, 60}, false, {1100, 50, 60}, false},
      {"across the wrap of the clock", {0xFFFFFF00u, 50, 60}, true, {0x10, 50, 60}, true},
      {"with the clock gone back", {1000, 50, 60}, true, {900, 50, 60}, false},
      {"at negative screen points", {1000, -5, -7}, true, {1100, -6, -5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoubleClickFilter filter;
    EXPECT_FALSE(Drops(filter, c.first)) << "a first press always goes through";
    if (c.acted) filter.acted();
    EXPECT_EQ(Drops(filter, c.second), c.dropped);
  }
}

TEST(DoubleClickFilter, ThePressAfterADroppedOneStartsAfresh) {
  DoubleClickFilter filter;
  EXPECT_FALSE(Drops(filter, {1000, 10, 10}));
  filter.acted();
  EXPECT_TRUE(Drops(filter, {1100, 10, 10}));
  // A third quick press is a click of its own, and may start a double click.
  EXPECT_FALSE(Drops(filter, {1200, 10, 10}));
  filter.acted();
  EXPECT_TRUE(Drops(filter, {1300, 10, 10}));
  // Without a command from the third, a fourth is a click of its own too.
  EXPECT_FALSE(Drops(filter, {1400, 10, 10}));
  EXPECT_FALSE(Drops(filter, {1500, 10, 10}));
}

}  // namespace
}  // namespace qv
