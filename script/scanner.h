// The markup scanner: one pass over the assembled paragraph, plain words to
// the page, each command to its handler, blocks shown or skipped.
#pragma once

#include <cstdint>

#include "script/argument_reader.h"
#include "script/command_arguments.h"

namespace qv {

struct PageBuild;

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

// One command as its handler sees it.
struct Command {
  const CommandSpec& spec;
  ArgumentReader text;                // the command text, at its first argument
  const CommandArguments& arguments;  // read by the shape of spec
};

using CommandHandler = CommandOutcome (*)(PageBuild&, const Command&);

struct Scanner {
  std::int16_t readPosition = 0;
  ScanMode mode = ScanMode::BetweenWords;
  char pending[kPendingTextSize] = {};
  std::int16_t pendingLength = 0;
  bool pendingOverflowShown = false;  // one message per overflowing word or title
  char command[kCommandTextSize] = {};
  std::int16_t commandLength = 0;
  bool commandOverflowShown = false;  // one message per overflowing command
  CommandArguments arguments;         // of the command being run
  bool titleMode = false;
  std::int16_t hotwordCount = 0;
  std::uint8_t lastCondition = 1;
  CommandHandler handlers[128] = {};      // by command letter
  const CommandSpec* commands[128] = {};  // the table's row of each letter with a handler
};

void ScanParagraph(PageBuild& b, const char* text);
void EnterSkipMode(PageBuild& b);
void FlushTitle(PageBuild& b);
std::uint8_t ExecuteCommand(PageBuild& b);
void AddCommandHandler(PageBuild& b, char letter, CommandHandler handler);

// Appends text, then more, to the pending text (never past its capacity)
// and shows "%d is Too many letters in word", with the length the text would
// have, when that is 300 or more; used by the commands that write into it
// (a, l, u).
void AppendToPending(PageBuild& b, const char* text, const char* more = "");
// Text a command shows: into the title while one is open, else onto the page.
void ShowText(PageBuild& b, const char* text);

// Copies the command's text argument into buffer (empty when there is none);
// what does not fit in its size (a NUL included) is dropped.
void CopyArgumentText(const Command& command, const Argument* text, char* buffer, int size);

}  // namespace qv
