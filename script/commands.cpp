// The basic commands: styles, breaks, tabs, alignment, pictures, titles,
// sounds and the Next and Prev targets.
#include "script/commands.h"

#include "book/book.h"
#include "page/page.h"
#include "script/command_handlers.h"
#include "script/page_build.h"
#include "script/scanner.h"

namespace qv {

namespace {

// A command without arguments that does one page or sound operation.
template <auto Operation>
CommandOutcome Plain(PageBuild& b, const Command&) {
  Operation(b);
  return Finished();
}

CommandOutcome PlaySoundCommand(PageBuild& b, const Command& c) {
  PlayBookSound(b, c.arguments.number(ArgumentRole::Sound));
  return Finished();
}

CommandOutcome EndOfParagraph(PageBuild& b, const Command&) {
  b.scanner.mode = ScanMode::BetweenWords;
  return Finished();
}

CommandOutcome TitleOn(PageBuild& b, const Command&) {
  b.scanner.titleMode = true;
  return Finished();
}

CommandOutcome TitleOff(PageBuild& b, const Command&) {
  b.scanner.titleMode = false;
  FlushTitle(b);
  b.scanner.mode = ScanMode::BetweenWords;
  return Finished();
}

// <V n> ends the line after the picture; <v n> keeps to it.
CommandOutcome Picture(PageBuild& b, const Command& c) {
  AddPicture(b, c.arguments.number(ArgumentRole::Picture), c.spec.letter == 'v' ? 1 : 0);
  return Finished();
}

CommandOutcome Align(PageBuild& b, const Command& c) {
  SetAlignment(b, c.arguments.number(ArgumentRole::Alignment));
  return Finished();
}

// The scanner drops a space written directly after a command; <a> is how
// the book asks for one.
CommandOutcome Space(PageBuild& b, const Command&) {
  ShowText(b, " ");
  return Finished();
}

CommandOutcome PageTarget(PageBuild& b, const Command& c) {
  std::int16_t target = c.arguments.number(ArgumentRole::Target);
  if (c.spec.letter == 'n')
    SetNextTarget(b, TargetKind::Paragraph, target);
  else
    SetPrevTarget(b, TargetKind::Paragraph, target);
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
    case 'W': return Align;
    case 'a': return Space;
    case 'n':
    case 'p': return PageTarget;
    default: return nullptr;
  }
}

// An index outside the sound table names no sound: nothing plays.
void PlayBookSound(PageBuild& b, std::int16_t index) {
  if (b.soundSwitch != 1) return;
  const char* name = SoundName(b.book, index);
  if (name != nullptr) b.platform.playSound(name);
}

void StopSound(PageBuild& b) { b.platform.stopSound(); }

}  // namespace qv
