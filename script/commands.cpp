// The basic commands: styles, breaks, tabs, alignment, pictures, titles,
// sounds and the Next and Prev targets.
#include "script/commands.h"

#include "book/book.h"
#include "page/page.h"
#include "script/command_handlers.h"
#include "script/scanner.h"
#include "shell/navigation.h"
#include "shell/reader.h"

namespace qv {

namespace {

// A command without arguments that does one page or sound operation.
template <void (*Operation)(Reader&)>
CommandOutcome Plain(Reader& r, const Command&) {
  Operation(r);
  return Finished();
}

CommandOutcome PlaySoundCommand(Reader& r, const Command& c) {
  PlayBookSound(r, c.arguments.number(ArgumentRole::Sound));
  return Finished();
}

CommandOutcome EndOfParagraph(Reader& r, const Command&) {
  r.scanner.mode = ScanMode::BetweenWords;
  return Finished();
}

CommandOutcome TitleOn(Reader& r, const Command&) {
  r.scanner.titleMode = true;
  return Finished();
}

CommandOutcome TitleOff(Reader& r, const Command&) {
  r.scanner.titleMode = false;
  FlushTitle(r);
  r.scanner.mode = ScanMode::BetweenWords;
  return Finished();
}

// <V n> ends the line after the picture; <v n> keeps to it.
CommandOutcome Picture(Reader& r, const Command& c) {
  AddPicture(r, c.arguments.number(ArgumentRole::Picture), c.spec.letter == 'v' ? 1 : 0);
  return Finished();
}

CommandOutcome Alignment(Reader& r, const Command& c) {
  SetAlignment(r, c.arguments.number(ArgumentRole::Alignment));
  return Finished();
}

// The scanner drops a space written directly after a command; <a> is how
// the book asks for one.
CommandOutcome Space(Reader& r, const Command&) {
  ShowText(r, " ");
  return Finished();
}

CommandOutcome PageTarget(Reader& r, const Command& c) {
  std::int16_t target = c.arguments.number(ArgumentRole::Target);
  if (c.spec.letter == 'n')
    SetNextTarget(r, TargetKind::Paragraph, target);
  else
    SetPrevTarget(r, TargetKind::Paragraph, target);
  return Finished();
}

}  // namespace

CommandHandler BasicCommandHandler(char letter) {
  switch (letter) {
    case 'A': return PlaySoundCommand;
    case 'B': return Plain<BeginHighlight>;
    case 'C': return Plain<StopSound>;
    case 'D': return Plain<EndHighlight>;
    case 'G': return EndOfParagraph;
    case 'H': return TitleOn;
    case 'J': return TitleOff;
    case 'P': return Plain<AddParagraphBreak>;
    case 'T': return Plain<AddTab>;
    case 'U': return Plain<AddLineBreak>;
    case 'V':
    case 'v': return Picture;
    case 'W': return Alignment;
    case 'a': return Space;
    case 'n':
    case 'p': return PageTarget;
    default: return nullptr;
  }
}

// An index outside the sound table names no sound: nothing plays.
void PlayBookSound(Reader& r, std::int16_t index) {
  if (r.state.soundSwitch() != 1) return;
  const char* name = SoundName(r.book, index);
  if (name != nullptr) r.platform.playSound(name);
}

void StopSound(Reader& r) { r.platform.stopSound(); }

}  // namespace qv
