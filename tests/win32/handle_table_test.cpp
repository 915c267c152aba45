// The Win32 backend's handle tables: the core's numbers for native objects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/handle_table.h"

namespace qv::win32 {
namespace {

TEST(HandleTable, FindsWhatWasAddedUntilItIsRemoved) {
  HandleTable<int, 4> table;
  std::int32_t a = table.add(10);
  std::int32_t b = table.add(20);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  // Stops the test here if nothing is found, before the pointer is read.
  ASSERT_NE(table.find(a), nullptr);
  EXPECT_EQ(*table.find(a), 10);
  EXPECT_EQ(*table.find(b), 20);
  table.remove(a);
  EXPECT_EQ(table.find(a), nullptr);
  EXPECT_EQ(*table.find(b), 20) << "removing one leaves the others";
}

TEST(HandleTable, AnOldHandleFindsNothingWhenItsSlotIsUsedAgain) {
  // With a single slot the second add must reuse the first one's place, so only something beyond
  // the slot number can tell the two handles apart.
  HandleTable<int, 1> table;
  std::int32_t first = table.add(1);
  table.remove(first);
  std::int32_t second = table.add(2);
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(table.find(first), nullptr);
  EXPECT_EQ(*table.find(second), 2);
  table.remove(first);  // a stale handle removes nothing
  EXPECT_NE(table.find(second), nullptr);
}

TEST(HandleTable, AFullTableGivesNoHandle) {
  HandleTable<int, 2> table;
  ASSERT_NE(table.add(1), 0);
  std::int32_t last = table.add(2);
  ASSERT_NE(last, 0);
  EXPECT_EQ(table.add(3), 0);
  table.remove(last);
  EXPECT_NE(table.add(3), 0) << "a freed slot takes the next";
}

// The table owns what it adopts: the native object is freed exactly once,
// by release, or at once when there is no room for it.
TEST(HandleTable, FreesAnAdoptedObjectOnceWhenReleasedOrAtOnceWhenFull) {
  HandleTable<int, 1> table;
  std::vector<int> freed;
  // Records each value it is given, so the order and number of frees can be compared. It is passed
  // to adopt as well, which needs it when the table is full.
  auto destroy = [&freed](int v) { freed.push_back(v); };
  std::int32_t kept = table.adopt(1, destroy);
  EXPECT_NE(kept, 0);
  EXPECT_EQ(table.adopt(2, destroy), 0);
  EXPECT_EQ(freed, std::vector<int>{2}) << "no room: freed at once";
  EXPECT_TRUE(table.release(kept, destroy));
  EXPECT_FALSE(table.release(kept, destroy)) << "a second release frees nothing";
  EXPECT_EQ(freed, (std::vector<int>{2, 1}));
  EXPECT_EQ(table.find(kept), nullptr);
}

TEST(HandleTable, HandlesThatWereNeverGivenFindNothing) {
  HandleTable<int, 4> table;
  std::int32_t given = table.add(7);
  // These are near misses of a handle that is in use: its neighbour, its low 12 bits alone, and
  // the same low bits with the part above them raised by one.
  for (std::int32_t h : {0, -1, given + 1, given & 0xFFF, given + (1 << 12), 0x7FFFFFFF})
    EXPECT_EQ(table.find(h), nullptr) << h;
}

TEST(HandleTable, GenerationsWrapWithoutReachingZeroOrANegativeHandle) {
  HandleTable<int, 1> table;
  std::int32_t previous = 0;
  // 70000 rounds are more than the 65536 values of 16 bits, so a generation of that width wraps
  // within the loop. Zero would read as no handle, and two equal handles in a row would let a
  // stale one find the new value.
  for (int i = 0; i < 70000; ++i) {
    std::int32_t h = table.add(i);
    ASSERT_GT(h, 0) << i;
    ASSERT_NE(h, previous) << i;
    previous = h;
    // Frees the only slot; without this the next add would find the table full and give 0.
    table.remove(h);
  }
}

}  // namespace
}  // namespace qv::win32
