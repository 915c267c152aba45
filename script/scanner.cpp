// The markup scanner and the command dispatcher's frame.
#include "script/scanner.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "book/message.h"
#include "page/page.h"
#include "script/page_build.h"

namespace qv {

namespace {

constexpr int kMessageAreaSize = 40;

void ShowCountMessage(PageBuild& b, const char* format, std::int32_t count) {
  char message[kMessageAreaSize];
  std::snprintf(message, sizeof message, format, count);
  ShowMessage(b.platform, message);
}

void EmptyPending(Scanner& s) {
  s.pending[0] = '\0';
  s.pendingLength = 0;
  s.pendingOverflowShown = false;
}

// Appends c to a buffer of `size` bytes holding `length` characters. A
// character that does not fit (the one that would make the length `size`)
// is dropped, with the message once until `shown` is reset.
[[gnu::noinline]] void BufferFull(PageBuild& b, int size, bool& shown, const char* format) {
  if (shown) return;
  shown = true;
  ShowCountMessage(b, format, size);
}

// Every character of a paragraph passes here: the common case stays small.
inline void AppendBounded(PageBuild& b, char* buffer, std::int16_t& length, int size, bool& shown, const char* format,
                          char c) {
  std::int16_t n = length;
  if (n < size - 1) {
    buffer[n] = c;
    buffer[n + 1] = '\0';
    length = static_cast<std::int16_t>(n + 1);
    return;
  }
  BufferFull(b, size, shown, format);
}

void AppendPendingChar(PageBuild& b, char c) {
  Scanner& s = b.scanner;
  AppendBounded(b, s.pending, s.pendingLength, kPendingTextSize, s.pendingOverflowShown,
                "%d is Too many letters in word", c);
}

// A command cut this way runs with the 399 characters that fit.
void AppendCommandChar(PageBuild& b, char c) {
  Scanner& s = b.scanner;
  AppendBounded(b, s.command, s.commandLength, kCommandTextSize, s.commandOverflowShown,
                "%d is Too many letters in command", c);
}

void FlushPendingText(PageBuild& b) {
  Scanner& s = b.scanner;
  if (s.pendingLength > 0) AddTextFromBuffer(b, s.pending);
  EmptyPending(s);
}

// Plain text reaches the page in pieces that end at a space and hold more
// than 150 characters, so a long paragraph never fills the pending text.
void FlushLongPendingText(PageBuild& b) {
  if (b.scanner.pendingLength > kLongPendingText) FlushPendingText(b);
}

void BeginCommand(PageBuild& b) {
  Scanner& s = b.scanner;
  if (!s.titleMode) FlushPendingText(b);
  s.mode = ScanMode::InCommand;
  s.command[0] = '\0';
  s.commandLength = 0;
  s.commandOverflowShown = false;
}

void EndCommand(PageBuild& b) {
  if (ExecuteCommand(b) != 0)
    b.scanner.mode = ScanMode::BetweenWords;
  else
    EnterSkipMode(b);
}

// The characters that the scanner only appends to the word or the command
// they are in: all but the NUL, '<', '>', '{' and '}', and for a word the space.
struct CharacterClass {
  bool is[256] = {};
  constexpr explicit CharacterClass(bool spaceToo) {
    for (int c = 1; c < 256; ++c) is[c] = c != '<' && c != '>' && c != '{' && c != '}' && (spaceToo || c != ' ');
  }
};
constexpr CharacterClass kWordLetters(false);
constexpr CharacterClass kCommandLetters(true);

void HandleCharacter(PageBuild& b, char c) {
  Scanner& s = b.scanner;
  switch (s.mode) {
    case ScanMode::Skipping:
      if (c == '}') s.mode = ScanMode::BetweenWords;
      return;
    case ScanMode::InCommand:
      switch (c) {
        case '<': BeginCommand(b); return;
        case '>': EndCommand(b); return;
        case '{': return;
        case '}': s.mode = ScanMode::BetweenWords; return;  // the command is dropped unrun
        default: AppendCommandChar(b, c); return;
      }
    case ScanMode::BetweenWords:
    case ScanMode::InWord:
      switch (c) {
        case '<': BeginCommand(b); return;
        case '>':
        case '{': return;
        case '}': s.mode = ScanMode::BetweenWords; return;
        case ' ':
          if (s.mode == ScanMode::BetweenWords) return;
          AppendPendingChar(b, c);
          if (!s.titleMode) FlushLongPendingText(b);
          return;
        default:
          s.mode = ScanMode::InWord;
          AppendPendingChar(b, c);
          return;
      }
  }
}

// A run of characters that only go into buf (at most size - 1 and a NUL,
// `length` of them there already); false when none did. What stops the run,
// or does not fit, goes the usual way, which reports an overflow.
bool AppendRun(const CharacterClass& kind, const char* text, std::int16_t& at, char* buf, std::int16_t& length,
               int size) {
  const char* from = text + at;
  const char* in = from;
  char* out = buf + length;
  char* const full = buf + (size - 1);
  while (out < full && kind.is[static_cast<unsigned char>(*in)]) *out++ = *in++;
  if (in == from) return false;
  *out = '\0';
  length = static_cast<std::int16_t>(out - buf);
  at = static_cast<std::int16_t>(at + (in - from));
  return true;
}

// Words and the spaces between them, in one run: a space before the first
// word is ignored, every later one goes with the word before it, and the
// pending text reaches the page at the first space after 150 characters.
// The run is found and copied a piece at a time, for it is most of every
// paragraph. False when nothing was taken; what stops the run, or does not
// fit, goes the usual way, which reports an overflow.
bool TakeWords(PageBuild& b, const char* text, std::int16_t& at) {
  Scanner& s = b.scanner;
  const char* const from = text + at;
  const char* in = from;
  if (s.mode != ScanMode::InWord) {
    while (*in == ' ') ++in;
    if (kWordLetters.is[static_cast<unsigned char>(*in)]) s.mode = ScanMode::InWord;
  }
  if (s.mode == ScanMode::InWord) {
    // Up to the NUL or the next character that is not a letter or a space.
    const char* const end = in + std::strcspn(in, "<>{}");
    char* out = s.pending + s.pendingLength;
    char* const full = s.pending + (kPendingTextSize - 1);
    while (in < end && out < full) {
      std::size_t piece = static_cast<std::size_t>(end - in);
      bool flushes = false;
      if (!s.titleMode) {
        // The first space that makes the pending text longer than 150.
        std::ptrdiff_t before = kLongPendingText - (out - s.pending);
        const char* first = before > 0 ? in + before : in;
        if (first < end) {
          const void* space = std::memchr(first, ' ', static_cast<std::size_t>(end - first));
          if (space != nullptr) {
            piece = static_cast<std::size_t>(static_cast<const char*>(space) - in) + 1;
            flushes = true;
          }
        }
      }
      auto room = static_cast<std::size_t>(full - out);
      if (piece > room) {
        piece = room;
        flushes = false;
      }
      std::memcpy(out, in, piece);
      in += piece;
      out += piece;
      *out = '\0';
      s.pendingLength = static_cast<std::int16_t>(out - s.pending);
      if (flushes) {
        FlushPendingText(b);
        out = s.pending;
      }
    }
  }
  at = static_cast<std::int16_t>(at + (in - from));
  return in != from;
}

}  // namespace

void ScanParagraph(PageBuild& b, const char* text) {
  Scanner& s = b.scanner;
  s.hotwordCount = 0;
  EmptyPending(s);
  s.lastCondition = 1;
  s.mode = ScanMode::BetweenWords;
  s.readPosition = 0;
  // The read position is 16 bits; the text buffer is far shorter than that,
  // and ends in a NUL, which stops every run below.
  std::int16_t at = 0;
  while (at < INT16_MAX) {
    char c = text[at];
    if (c == '\0') break;
    // The letters of a word, the characters of a command and a skipped
    // block, which make up nearly all of a paragraph, are taken in runs.
    switch (s.mode) {
      case ScanMode::BetweenWords:
      case ScanMode::InWord:
        if (TakeWords(b, text, at)) continue;
        break;
      case ScanMode::InCommand:
        if (AppendRun(kCommandLetters, text, at, s.command, s.commandLength, kCommandTextSize)) continue;
        break;
      case ScanMode::Skipping:
        if (c != '}') {
          while (text[at] != '\0' && text[at] != '}') ++at;
          continue;
        }
        break;
    }
    ++at;
    s.readPosition = at;
    HandleCharacter(b, c);
  }
  s.readPosition = at;
}

void EnterSkipMode(PageBuild& b) { b.scanner.mode = ScanMode::Skipping; }

void FlushTitle(PageBuild& b) {
  Scanner& s = b.scanner;
  AddTitleText(b, s.pending);
  EmptyPending(s);
}

std::uint8_t ExecuteCommand(PageBuild& b) {
  Scanner& s = b.scanner;
  auto letter = static_cast<unsigned char>(s.command[0]);
  CommandHandler handler = letter < sizeof s.handlers / sizeof s.handlers[0] ? s.handlers[letter] : nullptr;
  if (handler != nullptr) {
    const CommandSpec* spec = s.commands[letter];
    // The arguments start after the letter.
    ArgumentReader text(s.command, s.commandLength);
    ArgumentReader in = text;
    ReadArguments(*spec, in, s.arguments);
    CommandOutcome outcome = handler(b, Command{*spec, text, s.arguments});
    if (outcome.returnsAtOnce) return outcome.result;
  }
  if (s.hotwordCount > kHotwordCapacity - 1) ShowMessage(b.platform, "Hotwords structure array overflow");
  return 1;
}

void AddCommandHandler(PageBuild& b, char letter, CommandHandler handler) {
  auto index = static_cast<unsigned char>(letter);
  const CommandSpec* spec = FindCommand(letter);
  // Only a letter of the command table has a handler: its arguments are read by its shape.
  if (index >= sizeof b.scanner.handlers / sizeof b.scanner.handlers[0] || spec == nullptr) return;
  b.scanner.handlers[index] = handler;
  b.scanner.commands[index] = spec;
}

void AppendToPending(PageBuild& b, const char* text, const char* more) {
  Scanner& s = b.scanner;
  std::size_t wanted = static_cast<std::size_t>(s.pendingLength);
  for (const char* piece : {text, more}) {
    std::size_t length = std::strlen(piece);
    std::size_t room = static_cast<std::size_t>(kPendingTextSize - 1 - s.pendingLength);
    std::size_t copied = length < room ? length : room;
    std::memcpy(s.pending + s.pendingLength, piece, copied);
    s.pendingLength = static_cast<std::int16_t>(s.pendingLength + copied);
    s.pending[s.pendingLength] = '\0';
    wanted += length;
  }
  if (wanted >= static_cast<std::size_t>(kPendingTextSize))
    ShowCountMessage(b, "%d is Too many letters in word", static_cast<std::int32_t>(wanted));
}

void ShowText(PageBuild& b, const char* text) {
  if (b.scanner.titleMode)
    AppendToPending(b, text);
  else
    AddText(b, text);
}

void CopyArgumentText(const Command& command, const Argument* text, char* buffer, int size) {
  if (size <= 0) return;
  std::int32_t length = text == nullptr ? 0 : text->length < size - 1 ? text->length : size - 1;
  if (length > 0) std::memcpy(buffer, command.text.text() + text->offset, static_cast<std::size_t>(length));
  buffer[length] = '\0';
}

}  // namespace qv
