// The state file: everything the reader remembers between runs, in one
// fixed-size little-endian image sized from the book's counts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace qv {

struct Book;
struct Reader;

inline constexpr std::uint32_t kStateMagic = 1121;
inline constexpr const char* kWindowClassName = "QVN3Grellhaven_Zevi";

inline constexpr std::int32_t kStateHeaderBytes = 32;   // the variable slots follow them
inline constexpr std::int32_t kVariableSlotBytes = 20;  // one slot a variable

struct StateLayout {
  std::int32_t variableSlots = kStateHeaderBytes;  // kVariableSlotBytes per variable
  std::int32_t snapshots = 0;       // 2 bytes per variable per restart point
  std::int32_t reachedFlags = 0;    // 1 byte per restart point
  std::int32_t size = 0;            // rounded up to a multiple of 4
};
StateLayout StateLayoutFor(const Book& book);

struct StateImage {
  explicit StateImage(const Book& book);
  StateLayout layout;
  std::vector<std::uint8_t> bytes;  // layout.size bytes, for the whole run
  FileHandle file = 0;
};

// Reads the open file into the image and restores the live tables; returns
// the paragraph to start at.
std::int16_t LoadState(Reader& r);
// Refreshes the image from the live tables, writes it at offset 0 and closes
// the file. false when the place could not be kept: the player has been told
// why in a message box.
bool SaveState(Reader& r);

}  // namespace qv
