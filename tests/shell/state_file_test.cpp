// The state file: its layout, what start-up makes of every kind of file,
// what shutdown writes, and the lock that keeps a second copy out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "shell/reader.h"
#include "tests/shell/reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// The numbers follow from a 32-byte header, 20 bytes a variable, 2 bytes a variable for each
// restart point, then one flag a point. For 141 variables and 19 points: 32 + 2820 = 2852, plus
// 282 * 19 = 8210, plus 19 = 8229, rounded up to 8232.
TEST(StateLayout, IsSizedFromTheBooksCounts) {
  Book carried;
  carried.variableCount = 141;
  carried.restartPointCount = 19;
  StateLayout big = StateLayoutFor(carried);
  EXPECT_EQ(big.variableSlots, 32);
  EXPECT_EQ(big.snapshots, 2852);
  EXPECT_EQ(big.reachedFlags, 8210);
  EXPECT_EQ(big.size, 8232);

  Book small;
  small.variableCount = 3;
  small.restartPointCount = 2;
  StateLayout s = StateLayoutFor(small);
  EXPECT_EQ(s.snapshots, 92);
  EXPECT_EQ(s.reachedFlags, 104);
  EXPECT_EQ(s.size, 108);  // 106 rounded up to a multiple of 4
}

// Three variables (a text, a flag-only text and a number) and two restart
// points: a 108-byte state file. Paragraphs 8 to 12 have plain text.
constexpr const char* kTables =
    "@variable 0 Lamp text describe P8 values unlit lit\n"
    "@variable 1 Key text describe P8\n"
    "@variable 2 Gold number limit 100 describe P8\n"
    "@restart 0 P9\n"
    "@restart 1 P10\n";
// Written out, not taken from StateLayoutFor, so that a change of the layout does not pass
// unnoticed: 32 + 3 * 20 + 2 * 6 + 2, then 2 bytes of padding.
constexpr std::size_t kSize = 108;

// Twelve paragraphs, of which 6 and 7 are given no text here, so 13 is the first number past the
// book.
std::unique_ptr<bookc::CompiledBook> StateBook() {
  return MakeBook({"<G>", "<G>", "<G>", "<G>", "<G>", nullptr, nullptr, "Eight <G>", "Nine <G>", "Ten <G>",
                   "Eleven <G>", "Twelve <G>"},
                  kTables);
}

// The value bytes the test files carry, and what the live tables must hold
// after they are restored.
const std::vector<std::uint8_t> kValues = {1, 1, 1, 0, 0x34, 0x12};
const std::vector<std::uint8_t> kSnapshots = {0, 1, 0, 0, 7, 0, /* point 1 */ 1, 0, 1, 0, 9, 0};
const std::vector<std::uint8_t> kReached = {1, 0};

// Low byte first, whatever the host's own order: 1121 is 0x0461 and is stored as 0x61, 0x04. Both
// bytes must already be inside the string.
void Put16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

// Each char goes through uint8_t first: where char is signed, a byte from 0x80 up would widen to a
// negative number and its sign bits would spoil the other half.
std::uint16_t Get16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t Get32(const std::string& b, std::size_t at) {
  return Get16(b, at) | static_cast<std::uint32_t>(Get16(b, at + 2)) << 16;
}

// A full image: the paragraph, the sound switch, the magic, recognisable
// reserved bytes and the values above.
std::string Image(std::int16_t paragraph, std::uint8_t sound, std::uint32_t magic = 1121) {
  std::string b(kSize, '\0');
  // A negative paragraph keeps its bit pattern: -5 becomes 0xFFFB, the bytes 0xFB and 0xFF.
  Put16(b, 0, static_cast<std::uint16_t>(paragraph));
  b[2] = static_cast<char>(sound);
  // Bytes 3 to 27 get 0xA3 to 0xBB, all different, so a save that moved or dropped one would show.
  for (std::size_t i = 3; i < 28; ++i) b[i] = static_cast<char>(0xA0 + i);
  Put16(b, 28, static_cast<std::uint16_t>(magic & 0xFFFF));
  Put16(b, 30, static_cast<std::uint16_t>(magic >> 16));
  for (std::size_t k = 0; k < 3; ++k) {
    b[32 + 20 * k] = 'r';  // reserved slot bytes: written back as read
    // The value pair sits at bytes 6 and 7 of its 20-byte slot: variable 2 has its pair at 78 and
    // 79.
    b[32 + 20 * k + 6] = static_cast<char>(kValues[2 * k]);
    b[32 + 20 * k + 7] = static_cast<char>(kValues[2 * k + 1]);
  }
  for (std::size_t i = 0; i < kSnapshots.size(); ++i) b[92 + i] = static_cast<char>(kSnapshots[i]);
  for (std::size_t j = 0; j < kReached.size(); ++j) b[104 + j] = static_cast<char>(kReached[j]);
  b[106] = 'z';
  return b;
}

// The intro and the restoring are separate outcomes: a file with paragraph 0 restores the
// variables and still plays the intro.
struct StartCase {
  const char* name;
  bool fileExists;
  std::string file;
  std::int16_t paragraph;  // where the reader starts
  bool intro;
  std::uint8_t sound;
  bool restored;
};

// The sound switch is taken even from a file that is not restored, if byte 2 is there: 50 bytes
// give 1, an empty file or two bytes give 0, while a missing file gives 1. Paragraphs 0, 13 and -5
// lie outside the book and 2 is the start, so these begin with the intro.
std::vector<StartCase> StartCases() {
  std::string longer = Image(9, 1) + std::string(20, 'T');
  return {
      {"first run", false, "", 2, true, 1, false},
      {"empty file", true, "", 2, true, 0, false},
      {"short file", true, Image(9, 1).substr(0, 50), 2, true, 1, false},
      {"two bytes", true, Image(9, 1).substr(0, 2), 2, true, 0, false},
      {"one byte short", true, Image(9, 1).substr(0, kSize - 1), 2, true, 1, false},
      {"longer file", true, longer, 9, false, 1, true},
      {"wrong magic", true, Image(9, 1, 1120), 2, true, 1, false},
      {"paragraph 0", true, Image(0, 1), 2, true, 1, true},
      {"paragraph past the book", true, Image(13, 1), 2, true, 1, true},
      {"negative paragraph", true, Image(-5, 1), 2, true, 1, true},
      {"saved at the start", true, Image(2, 1), 2, true, 1, true},
      {"saved in the story", true, Image(9, 0), 9, false, 0, true},
      {"saved at the last paragraph", true, Image(12, 1), 12, false, 1, true},
  };
}

TEST(StateFile, StartUpAndShutdownForEveryKindOfFile) {
  auto book = StateBook();
  for (const StartCase& c : StartCases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    if (c.fileExists) dir.write(kStateFileName, c.file);
    ReaderRun run(book->book());
    ASSERT_TRUE(run.start());

    EXPECT_EQ(run.nav().current, c.paragraph);
    EXPECT_EQ(run.nav().returnParagraph, c.paragraph);
    EXPECT_EQ(run.reader().soundSwitch, c.sound);
    if (c.intro) {
      // The first paint built the presents page and started the timer.
      EXPECT_EQ(run.nav().builtInPage, 2);
      EXPECT_NE(run.items().find("\"Presents\""), std::string::npos) << run.items();
      EXPECT_EQ(run.platform().timerMilliseconds(1), 2000);
    } else {
      EXPECT_EQ(run.nav().builtInPage, 0);
      EXPECT_EQ(run.platform().timerMilliseconds(1), 0);
    }
    // A reference into the reader, read again after stop(); the run keeps its reader until the end
    // of the case.
    const VariableStore& store = run.reader().variables;
    if (c.restored) {
      EXPECT_EQ(store.valueBytes, kValues);
      EXPECT_EQ(store.snapshots, kSnapshots);
      EXPECT_EQ(store.reached, kReached);
    } else {
      EXPECT_EQ(store.valueBytes, std::vector<std::uint8_t>(6, 0));
      EXPECT_EQ(store.reached, std::vector<std::uint8_t>(2, 0));
    }
    EXPECT_EQ(dir.read(kStateFileName), c.file) << "nothing is written while the reader runs";
    // What the save will write over is kept, when there is anything to keep.
    std::string kept = std::string(kStateFileName) + ".discarded";
    // A copy is kept just when a file with bytes in it was not restored: the two-byte file gets
    // one, the empty file and the first run do not.
    EXPECT_EQ(dir.exists(kept), !c.restored && !c.file.empty());
    if (dir.exists(kept)) {
      EXPECT_EQ(dir.read(kept), c.file);
    }

    EXPECT_EQ(run.stop(), 0);
    std::string after = dir.read(kStateFileName);
    ASSERT_EQ(after.size(), std::max(kSize, c.file.size()));
    EXPECT_EQ(Get16(after, 0), static_cast<std::uint16_t>(c.paragraph));
    EXPECT_EQ(static_cast<std::uint8_t>(after[2]), c.sound);
    EXPECT_EQ(Get32(after, 28), 1121u);
    for (std::size_t i = 3; i < 28; ++i) {
      // Reserved bytes survive even when the file is not restored; those the file did not reach,
      // as in the two-byte case, are written as zero.
      char read = i < c.file.size() ? c.file[i] : '\0';
      EXPECT_EQ(after[i], read) << "reserved byte " << i << " is written back as read";
    }
    if (c.file.size() > kSize) {
      EXPECT_EQ(after.substr(kSize), c.file.substr(kSize));
    }
    std::string values;
    for (std::size_t k = 0; k < 3; ++k) values += after.substr(32 + 20 * k + 6, 2);
    // The length is given because the values contain zero bytes, which would otherwise end the
    // string.
    EXPECT_EQ(values, std::string(reinterpret_cast<const char*>(store.valueBytes.data()), 6));
  }
}

TEST(StateFile, CarriesTheReadersPlaceAndGameFromOneRunToTheNext) {
  auto book = MakeBook({"<G>", "<G>", "<G>", "<G>", "<G>", nullptr, nullptr, "<M \"On\" 8> <G>",
                        "<s *1 > <N %1> <R %0 1> <R %2 -300> You are in. <G>", "Ten. <G>"},
                       kTables);
  ScratchDirectory dir;
  dir.write(kStateFileName, Image(8, 1));
  {
    // The block destroys the first run before the next one opens the same file.
    ReaderRun run(book->book());
    ASSERT_TRUE(run.start());
    run.click("On");
    ASSERT_EQ(run.nav().current, 9);
    run.choose(501);  // a side trip to the character page: the return paragraph stays 9
    ASSERT_EQ(run.nav().current, 6);
    EXPECT_EQ(run.stop(), 0);
  }
  ReaderRun next(book->book());
  ASSERT_TRUE(next.start());
  // The save takes the return paragraph, 9, not the character page at 6 that was open at the end.
  EXPECT_EQ(next.nav().current, 9);
  EXPECT_EQ(next.nav().builtInPage, 0);
  EXPECT_EQ(GetHeldFlag(next.reader(), 1), 1);
  EXPECT_EQ(GetVariableValue(next.reader(), 0), 1);
  EXPECT_EQ(GetVariableValue(next.reader(), 2), 0);  // clamped to its minimum when set
  EXPECT_TRUE(IsReached(next.reader(), 1));
  EXPECT_TRUE(IsReached(next.reader(), 0));  // from the file, never cleared
  next.stop();
}

// The first reader must stay running through the loop, since it is what keeps the second out; its
// own stop still succeeds afterwards.
TEST(StateFile, ASecondCopyEndsWithExitCodeOneAndLeavesTheFileAlone) {
  auto book = StateBook();
  ScratchDirectory dir;
  dir.write(kStateFileName, Image(9, 1));
  ReaderRun first(book->book());
  ASSERT_TRUE(first.start());

  for (bool windowFound : {false, true}) {
    SCOPED_TRACE(windowFound ? "the first copy's window is found" : "no window is found");
    HeadlessOptions options;
    options.runningCopyFound = windowFound;
    // Built by hand, as RunReader takes the reader through the whole run and gives back the exit
    // code. It works in the same directory as the first copy.
    HeadlessPlatform platform(book->book(), options);
    Reader second(book->book(), platform);
    EXPECT_EQ(RunReader(second), 1);
    EXPECT_FALSE(platform.windowExists()) << "no window is made";
    if (windowFound) {
      EXPECT_TRUE(platform.messages().empty());
    } else {
      ASSERT_EQ(platform.messages().size(), 1u);
      EXPECT_EQ(platform.messages()[0].text, "I cannot the book?");
      EXPECT_EQ(platform.messages()[0].caption, "(default)");
    }
    EXPECT_EQ(dir.read(kStateFileName), Image(9, 1));
  }
  EXPECT_EQ(first.stop(), 0);
}

TEST(StateFile, AFileThatCannotBeOpenedEndsTheRun) {
  auto book = StateBook();
  ScratchDirectory dir;
  // A directory cannot be opened for writing even by root, whom file permissions would not stop.
  ASSERT_EQ(::mkdir(kStateFileName, 0755), 0);  // exists, but cannot be opened for writing
  HeadlessPlatform platform(book->book());
  Reader reader(book->book(), platform);
  EXPECT_EQ(RunReader(reader), 1);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, "I cannot the book?");
}

// A save that fails keeps the file as it was, tells the player why before
// the reader ends, and ends the run with 1.
TEST(StateFile, AFailedSaveLeavesTheFileAsItWasAndSaysWhy) {
  struct Case {
    const char* name;
    HeadlessOptions options;
    const char* says;
  };
  HeadlessOptions seek;
  seek.failStateSeek = true;  // the image would have gone after the bytes read
  HeadlessOptions full;
  // The fault names the step that fails and the errno it gives; the message then ends with the
  // system's text for that errno, while the failed seek's message has no such ending.
  full.stateFault = {FileStep::WriteCopy, ENOSPC};
  HeadlessOptions io;
  io.stateFault = {FileStep::SyncCopy, EIO};
  const Case cases[] = {
      {"failed seek", seek, "I cannot keep your place in the book."},
      {"full disk", full, "I cannot keep your place in the book: No space left on device"},
      {"I/O error", io, "I cannot keep your place in the book: Input/output error"},
  };
  auto book = StateBook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.write(kStateFileName, Image(9, 1));
    ReaderRun run(book->book(), c.options);
    ASSERT_TRUE(run.start());
    // Without this change the save would write paragraph 9 again, and the comparison below could
    // not tell a kept file from a rewritten one.
    run.reader().nav.returnParagraph = 10;
    run.platform().clearMessages();
    EXPECT_EQ(run.stop(), 1);
    EXPECT_EQ(dir.read(kStateFileName), Image(9, 1));
    ASSERT_EQ(run.platform().messages().size(), 1u);
    EXPECT_EQ(run.platform().messages()[0].text, c.says);
    EXPECT_EQ(run.reader().state.file, 0) << "closed all the same";
  }
}

}  // namespace
}  // namespace qv::test
