// A fixed table that hands out small numbered handles for native objects
// (windows, fonts, bitmaps, files), so that the core's 32-bit handles never
// carry a pointer. A handle names its slot and the slot's generation: once
// its object is removed, an old handle finds nothing, even after the slot
// is used again.
#pragma once

#include <cstdint>

namespace qv::win32 {

template <typename T, int Capacity>
class HandleTable {
  static constexpr int kSlotBits = 12;
  static constexpr std::int32_t kSlotMask = (1 << kSlotBits) - 1;
  static_assert(Capacity > 0 && Capacity < kSlotMask, "a slot number must fit below the generation bits");

 public:
  // The handle of a new entry, or 0 when the table is full.
  std::int32_t add(const T& value) {
    for (int i = 0; i < Capacity; ++i) {
      Slot& slot = slots_[i];
      if (slot.used) continue;
      slot.used = true;
      slot.value = value;
      slot.generation = static_cast<std::uint16_t>((slot.generation + 1) & 0x7FFF);
      return (static_cast<std::int32_t>(slot.generation) << kSlotBits) | (i + 1);
    }
    return 0;
  }

  // The entry of a live handle, else nullptr.
  T* find(std::int32_t handle) {
    if (handle <= 0) return nullptr;
    int index = (handle & kSlotMask) - 1;
    if (index < 0 || index >= Capacity) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.used || slot.generation != static_cast<std::uint16_t>(handle >> kSlotBits)) return nullptr;
    return &slot.value;
  }

  void remove(std::int32_t handle) {
    if (find(handle) == nullptr) return;
    Slot& slot = slots_[(handle & kSlotMask) - 1];
    slot.used = false;
    slot.value = T{};
  }

  // add, for a native object the table now owns: when the table is full
  // the object is released at once and the handle is 0.
  template <typename Destroy>
  std::int32_t adopt(const T& value, Destroy destroy) {
    std::int32_t handle = add(value);
    if (handle == 0) destroy(value);
    return handle;
  }

  // Releases the native object of a live handle and removes its entry;
  // false when the handle names nothing.
  template <typename Destroy>
  bool release(std::int32_t handle, Destroy destroy) {
    T* value = find(handle);
    if (value == nullptr) return false;
    destroy(*value);
    remove(handle);
    return true;
  }

 private:
  struct Slot {
    T value{};
    std::uint16_t generation = 0;
    bool used = false;
  };
  Slot slots_[Capacity];
};

}  // namespace qv::win32
