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

std::int16_t ReadShort(Reader& r) { return static_cast<std::int16_t>(ReadNumber(r)); }

CommandOutcome PlaySoundCommand(Reader& r) {
  SkipSpaceAfterLetter(r);
  PlayBookSound(r, ReadShort(r));
  return Finished();
}

CommandOutcome StopSoundCommand(Reader& r) {
  StopSound(r);
  return Finished();
}

CommandOutcome HighlightOn(Reader& r) {
  BeginHighlight(r);
  return Finished();
}

CommandOutcome HighlightOff(Reader& r) {
  EndHighlight(r);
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

CommandOutcome ParagraphBreak(Reader& r) {
  AddParagraphBreak(r);
  return Finished();
}

CommandOutcome Tab(Reader& r) {
  AddTab(r);
  return Finished();
}

CommandOutcome LineBreak(Reader& r) {
  AddLineBreak(r);
  return Finished();
}

CommandOutcome PictureEndingLine(Reader& r) {
  SkipSpaceAfterLetter(r);
  AddPicture(r, ReadShort(r), 0);
  return Finished();
}

CommandOutcome PictureInLine(Reader& r) {
  SkipSpaceAfterLetter(r);
  AddPicture(r, ReadShort(r), 1);
  return Finished();
}

CommandOutcome Alignment(Reader& r) {
  SkipSpaceAfterLetter(r);
  SetAlignment(r, ReadShort(r));
  return Finished();
}

// The scanner drops a space written directly after a command; <a> is how
// the book asks for one.
CommandOutcome Space(Reader& r) {
  if (r.scanner.titleMode)
    AppendToPending(r, " ");
  else
    AddText(r, " ");
  return Finished();
}

CommandOutcome NextTarget(Reader& r) {
  SkipSpaceAfterLetter(r);
  SetNextTarget(r, TargetKind::Paragraph, ReadShort(r));
  return Finished();
}

CommandOutcome PrevTarget(Reader& r) {
  SkipSpaceAfterLetter(r);
  SetPrevTarget(r, TargetKind::Paragraph, ReadShort(r));
  return Finished();
}

}  // namespace

void InstallBasicCommands(Reader& r) {
  AddCommandHandler(r, 'A', PlaySoundCommand);
  AddCommandHandler(r, 'B', HighlightOn);
  AddCommandHandler(r, 'C', StopSoundCommand);
  AddCommandHandler(r, 'D', HighlightOff);
  AddCommandHandler(r, 'G', EndOfParagraph);
  AddCommandHandler(r, 'H', TitleOn);
  AddCommandHandler(r, 'J', TitleOff);
  AddCommandHandler(r, 'P', ParagraphBreak);
  AddCommandHandler(r, 'T', Tab);
  AddCommandHandler(r, 'U', LineBreak);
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
