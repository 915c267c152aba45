#include "shell/state_file.h"

#include <algorithm>

#include <cstddef>
#include <cstdio>

#include "book/book.h"
#include "shell/reader.h"

namespace qv {

namespace {

constexpr std::size_t kSoundSwitchOffset = 2;
constexpr std::size_t kMagicOffset = 28;
constexpr std::size_t kSlotValueBytes = 6;  // the two value bytes sit at slot bytes 6 and 7
constexpr std::size_t kSaveFailureLength = 99;  // the longest text a message box shows

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void WriteU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t SlotAt(const StateLayout& layout, std::size_t variable) {
  return static_cast<std::size_t>(layout.variableSlots) + static_cast<std::size_t>(kVariableSlotBytes) * variable +
         kSlotValueBytes;
}

}  // namespace

std::int16_t LoadState(Reader& r) {
  StateImage& image = r.state;
  const StateLayout& layout = image.layout;
  std::int32_t got = r.platform.readFile(image.file, image.bytes.data(), layout.size);
  // A short file restores nothing; what was read stays in the image, the
  // sound switch included. What the save will write over is kept aside.
  r.soundSwitch = image.bytes[kSoundSwitchOffset];
  bool discarded = got < layout.size || ReadU32(image.bytes, kMagicOffset) != kStateMagic;
  if (discarded) {
    if (got > 0) r.platform.keepDiscardedCopy(image.file);
    return kStartParagraph;
  }

  auto paragraph = static_cast<std::int16_t>(image.bytes[0] | image.bytes[1] << 8);
  if (paragraph < 1 || paragraph > r.book.paragraphCount) paragraph = kStartParagraph;

  VariableStore& store = r.variables;
  auto variables = static_cast<std::size_t>(store.variableCount);
  auto points = static_cast<std::size_t>(store.restartPointCount);
  for (std::size_t k = 0; k < variables; ++k) {
    store.valueBytes[2 * k] = image.bytes[SlotAt(layout, k)];
    store.valueBytes[2 * k + 1] = image.bytes[SlotAt(layout, k) + 1];
  }
  // The snapshots and the reached flags lie in the image as in the store.
  const std::uint8_t* snapshots = image.bytes.data() + layout.snapshots;
  std::copy_n(snapshots, store.snapshots.size(), store.snapshots.begin());
  std::copy_n(image.bytes.begin() + layout.reachedFlags, points, store.reached.begin());
  return paragraph;
}

bool SaveState(Reader& r) {
  StateImage& image = r.state;
  if (image.file == 0) return true;
  const StateLayout& layout = image.layout;
  const VariableStore& store = r.variables;
  auto variables = static_cast<std::size_t>(store.variableCount);
  auto points = static_cast<std::size_t>(store.restartPointCount);

  // The return paragraph: a reader who quits on a side trip resumes in the
  // main story.
  auto paragraph = static_cast<std::uint16_t>(r.nav.returnParagraph);
  image.bytes[0] = static_cast<std::uint8_t>(paragraph & 0xFF);
  image.bytes[1] = static_cast<std::uint8_t>(paragraph >> 8);
  image.bytes[kSoundSwitchOffset] = r.soundSwitch;
  WriteU32(image.bytes, kMagicOffset, kStateMagic);
  for (std::size_t k = 0; k < variables; ++k) {
    image.bytes[SlotAt(layout, k)] = store.valueBytes[2 * k];
    image.bytes[SlotAt(layout, k) + 1] = store.valueBytes[2 * k + 1];
  }
  std::copy(store.snapshots.begin(), store.snapshots.end(), image.bytes.begin() + layout.snapshots);
  std::copy_n(store.reached.begin(), points, image.bytes.begin() + layout.reachedFlags);

  // Writing after a failed seek would put the image at the wrong offset and
  // spoil the file; leaving it as it was loses only this run.
  bool saved = r.platform.seekToStart(image.file) &&
               r.platform.writeFile(image.file, image.bytes.data(), layout.size);
  char text[kSaveFailureLength + 1] = {};
  if (!saved) {
    const char* why = r.platform.fileProblem();
    std::snprintf(text, sizeof text, "I cannot keep your place in the book%s%s", *why != '\0' ? ": " : ".", why);
  }
  r.platform.closeFile(image.file);
  image.file = 0;
  // The player hears of it before the reader ends, not at the next start.
  if (!saved) r.platform.messageBox(text, nullptr, MessageBoxStyle::Ok, false);
  return saved;
}

}  // namespace qv
