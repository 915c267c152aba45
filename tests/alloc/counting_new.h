// This test program's global operator new counts the allocations made while
// counting is on. QV_ALLOC_TRAP=1 in the environment makes the first
// counted allocation abort, so that a debugger shows where it came from.
#pragma once

#include <cstdint>

namespace qv::test {

class AllocationCount {
 public:
  AllocationCount();   // starts counting from zero
  ~AllocationCount();  // stops
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  std::int64_t allocations() const;
};

}  // namespace qv::test
