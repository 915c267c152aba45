// The markup scanner: one pass over the assembled paragraph, plain words to
// the page, each command to its handler, blocks shown or skipped.
#pragma once

#include <cstdint>

namespace qv {

struct Reader;

enum class ScanMode : std::uint8_t { InWord = 0, InCommand = 1, Skipping = 2, BetweenWords = 3 };

inline constexpr int kPendingTextSize = 300;  // at most 299 characters and a NUL
inline constexpr int kCommandTextSize = 400;  // at most 399 characters and a NUL
inline constexpr int kHotwordCapacity = 100;
// Past this many pending characters (outside a title) a space hands the
// plain text on to the page.
inline constexpr std::int16_t kLongPendingText = 150;

// What a handler tells the dispatcher: finished normally (the dispatcher
// checks the hotword count and answers 1), or return at once with a result.
struct CommandOutcome {
  bool returnsAtOnce = false;
  std::uint8_t result = 1;
};
inline constexpr CommandOutcome Finished() { return {}; }
inline constexpr CommandOutcome ReturnAtOnce(std::uint8_t result) { return {true, result}; }

using CommandHandler = CommandOutcome (*)(Reader&);

struct Scanner {
  std::int16_t readPosition = 0;
  ScanMode mode = ScanMode::BetweenWords;
  char pending[kPendingTextSize] = {};
  std::int16_t pendingLength = 0;
  bool pendingOverflowShown = false;  // one message per overflowing word or title
  char command[kCommandTextSize] = {};
  std::int16_t argPosition = 0;
  bool commandOverflowShown = false;  // one message per overflowing command
  bool titleMode = false;
  std::int16_t hotwordCount = 0;
  std::uint8_t lastCondition = 1;
  CommandHandler handlers[128] = {};  // by command letter
};

void ScanParagraph(Reader& r, const char* text);
void SkipPast(Reader& r, char c);
// The value in 32 bits (wrapping); callers use the low 16 bits.
std::int32_t ReadNumber(Reader& r);
// ReadNumber's low 16 bits as a signed number, the form every command uses.
inline std::int16_t ReadShortNumber(Reader& r) { return static_cast<std::int16_t>(ReadNumber(r)); }
void EnterSkipMode(Reader& r);
void FlushTitle(Reader& r);
std::uint8_t ExecuteCommand(Reader& r);
void AddCommandHandler(Reader& r, char letter, CommandHandler handler);

// Appends text, then more, to the pending text (never past its capacity)
// and shows "%d is Too many letters in word", with the length the text would
// have, when that is 300 or more; used by the commands that write into it
// (a, l, u).
void AppendToPending(Reader& r, const char* text, const char* more = "");
// Text a command shows: into the title while one is open, else onto the page.
void ShowText(Reader& r, const char* text);

// Reads the characters from the argument position up to the next `end`,
// which is passed over (or to the end of the command), into buffer; what
// does not fit in its size (a NUL included) is dropped.
void ReadArgumentText(Reader& r, char end, char* buffer, int size);

// The character at the argument position ('\0' at the end of the command).
char ArgChar(const Reader& r);
// If the character at the argument position is c, step over it; true if it was.
bool SkipIf(Reader& r, char c);

}  // namespace qv
