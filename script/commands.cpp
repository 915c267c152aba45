// The basic commands: styles, breaks, tabs, alignment, pictures, titles,
// sounds and the Next and Prev targets.
#include "script/commands.h"

#include "book/book.h"
#include "page/page.h"
#include "script/scanner.h"
#include "shell/navigation.h"
#include "shell/reader.h"

namespace qv {

namespace {

// These letters take their first argument after at most one space: <A 0>
// and <A0> are the same command.
void SkipSpaceAfterLetter(Reader& r) { SkipIf(r, ' '); }

// A command without arguments that does one page or sound operation.
template <void (*Operation)(Reader&)>
CommandOutcome Plain(Reader& r) {
  Operation(r);
  return Finished();
}

CommandOutcome PlaySoundCommand(Reader& r) {
  SkipSpaceAfterLetter(r);
  PlayBookSound(r, ReadShortNumber(r));
  return Finished();
}

CommandOutcome EndOfParagraph(Reader& r) {
  r.scanner.mode = ScanMode::BetweenWords;
  return Finished();
}

CommandOutcome TitleOn(Reader& r) {
  r.scanner.titleMode = true;
  return Finished();
}

CommandOutcome TitleOff(Reader& r) {
  r.scanner.titleMode = false;
  FlushTitle(r);
  r.scanner.mode = ScanMode::BetweenWords;
  return Finished();
}

CommandOutcome PictureEndingLine(Reader& r) {
  SkipSpaceAfterLetter(r);
  AddPicture(r, ReadShortNumber(r), 0);
  return Finished();
}

CommandOutcome PictureInLine(Reader& r) {
  SkipSpaceAfterLetter(r);
  AddPicture(r, ReadShortNumber(r), 1);
  return Finished();
}

CommandOutcome Alignment(Reader& r) {
  SkipSpaceAfterLetter(r);
  SetAlignment(r, ReadShortNumber(r));
  return Finished();
}

// The scanner drops a space written directly after a command; <a> is how
// the book asks for one.
CommandOutcome Space(Reader& r) {
  ShowText(r, " ");
  return Finished();
}

CommandOutcome NextTarget(Reader& r) {
  SkipSpaceAfterLetter(r);
  SetNextTarget(r, TargetKind::Paragraph, ReadShortNumber(r));
  return Finished();
}

CommandOutcome PrevTarget(Reader& r) {
  SkipSpaceAfterLetter(r);
  SetPrevTarget(r, TargetKind::Paragraph, ReadShortNumber(r));
  return Finished();
}

}  // namespace

void InstallBasicCommands(Reader& r) {
  AddCommandHandler(r, 'A', PlaySoundCommand);
  AddCommandHandler(r, 'B', Plain<BeginHighlight>);
  AddCommandHandler(r, 'C', Plain<StopSound>);
  AddCommandHandler(r, 'D', Plain<EndHighlight>);
  AddCommandHandler(r, 'G', EndOfParagraph);
  AddCommandHandler(r, 'H', TitleOn);
  AddCommandHandler(r, 'J', TitleOff);
  AddCommandHandler(r, 'P', Plain<AddParagraphBreak>);
  AddCommandHandler(r, 'T', Plain<AddTab>);
  AddCommandHandler(r, 'U', Plain<AddLineBreak>);
  AddCommandHandler(r, 'V', PictureEndingLine);
  AddCommandHandler(r, 'W', Alignment);
  AddCommandHandler(r, 'a', Space);
  AddCommandHandler(r, 'n', NextTarget);
  AddCommandHandler(r, 'p', PrevTarget);
  AddCommandHandler(r, 'v', PictureInLine);
}

// An index outside the sound table names no sound: nothing plays.
void PlayBookSound(Reader& r, std::int16_t index) {
  if (r.state.soundSwitch() != 1) return;
  const char* name = SoundName(r.book, index);
  if (name != nullptr) r.platform.playSound(name);
}

void StopSound(Reader& r) { r.platform.stopSound(); }

}  // namespace qv
