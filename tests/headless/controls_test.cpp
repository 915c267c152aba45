// The headless backend's control table holds the live controls only: a long
// session once kept every control it ever made and walked them all on each
// scroll, so that it slowed down and grew without end.
#include <gtest/gtest.h>

#include <vector>

#include "book/book.h"
#include "platform/headless/headless_platform.h"

namespace qv::test {
namespace {

TEST(HeadlessControls, ADestroyedControlLeavesTheTableAndItsHandleIsNotReused) {
  Book book;
  HeadlessOptions options;
  options.record = false;
  HeadlessPlatform platform(book, options);
  ControlSpec spec;
  spec.width = 10;
  spec.height = 10;
  std::vector<ControlHandle> made;
  for (int page = 0; page < 1000; ++page) {
    ControlHandle c = platform.createControl(spec);
    ASSERT_NE(c, 0);
    made.push_back(c);
    platform.destroyControl(c);
  }
  ControlHandle live = platform.createControl(spec);
  EXPECT_EQ(platform.controls().size(), 1u);
  EXPECT_EQ(platform.control(made.front()), nullptr);
  EXPECT_GT(live, made.back());
  platform.scrollWindow(5, {0, 0, 100, 100});
  EXPECT_EQ(platform.control(live)->rect.top, 5);
}

}  // namespace
}  // namespace qv::test
