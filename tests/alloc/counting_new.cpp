/*
 * Replaces the global new and delete so that every form of new ends in one of two helpers, which
 * count the request and then take memory from the C heap. An AllocationCount switches the counting
 * on for its lifetime. The counter and flags are shared and unsynchronised, so keep one such
 * object alive at a time, on one thread: a second would zero the first one's count and, when
 * destroyed, stop its counting.
 */
#include "tests/alloc/counting_new.h"

#include <cstdlib>
#include <new>

namespace {

// The one counter of this test program: operator new has nowhere else to
// keep it.
bool gCounting = false;
bool gTrap = false;
std::int64_t gAllocations = 0;

void* Allocate(std::size_t size) {
  if (gCounting) {
    ++gAllocations;
    if (gTrap) std::abort();
  }
  // malloc(0) may return null, which would pass for exhaustion here, so an empty request takes one
  // byte.
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (gCounting) {
    ++gAllocations;
    if (gTrap) std::abort();
  }
  auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc is given a multiple of the alignment: 40 bytes at 32 become 64.
  void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    // The request is counted even when it fails and null is returned.
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc also goes back through free.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace qv::test {

AllocationCount::AllocationCount() {
  const char* trap = std::getenv("QV_ALLOC_TRAP");
  // Only the first character is compared, so "10" sets the trap too.
  gTrap = trap != nullptr && trap[0] == '1';
  gAllocations = 0;
  gCounting = true;
}

AllocationCount::~AllocationCount() { gCounting = false; }

std::int64_t AllocationCount::allocations() const { return gAllocations; }

}  // namespace qv::test
