/*
 * Turns a control id from the menu, the bar, a page button or an entry box into a move to another
 * page. HandleCommand sorts ids by range: page buttons and entry boxes end in a hotword or an item
 * description, the rest go through its switch. A move rebuilds and repaints the page before it
 * returns, so whatever the old page holds, such as a typed answer or a tick, is read first.
 * Choices made on the page itself must first win the page cycle's latch.
 */
#include "shell/commands.h"

#include <cstring>
#include <optional>

#include "page/layout.h"
#include "page/page.h"
#include "script/hotwords.h"
#include "script/variables.h"
#include "shell/builtin_pages.h"
#include "shell/navigation.h"
#include "shell/reader.h"

namespace qv {

namespace {

void StartAtTheBeginning(Reader& r) {
  MessageBoxAnswer answer = r.platform.messageBox("Do you really want to start again?", "Beginning of Book",
                                                  MessageBoxStyle::YesNo, true);
  if (answer != MessageBoxAnswer::Yes) return;
  // Set first because a Follow move made on a side trip stays a side trip. The variables and
  // restart points are also cleared before the move, since the start page is built inside
  // GoToParagraph.
  r.nav.mainStory = true;
  ResetVariables(r);
  ClearRestartPoints(r);
  GoToParagraph(r, kStartParagraph, NavigationMode::Follow);
  PainterHighlightOff(r);
}

// Read before any move: the rebuild destroys the box.
void StoreSoundCheckBox(Reader& r) {
  bool ticked = r.pages.soundCheckBoxControl != 0 && r.platform.isChecked(r.pages.soundCheckBoxControl);
  r.soundSwitch = ticked ? 1 : 0;
}

// The target refers into r.targets, which the rebuild clears, so its value is passed on before the
// move and must not be read after it.
void FollowTarget(Reader& r, const Target& target) {
  switch (target.kind) {
    case TargetKind::Paragraph:
      GoToParagraph(r, static_cast<std::int16_t>(ParagraphOfWritten(target.value)), NavigationMode::Follow);
      break;
    case TargetKind::BuiltInPage:
      ShowBuiltInPage(r, target.value);
      break;
    case TargetKind::None:
      break;
  }
}

void ConfirmEntryBox(Reader& r, std::int32_t controlId) {
  std::int32_t n = controlId - kEntryBoxIdBase;
  if (n >= r.page.entryCount) return;  // no such box on this page
  const EntryBoxRecord& box = r.page.entries[n];
  // The box's own limit, and never more than the answer buffer holds.
  std::int32_t most = box.maxLength;
  // One byte is left for the terminator: a limit of 250 becomes 199, and a negative one becomes 0.
  if (most > kTypedAnswerSize - 1) most = kTypedAnswerSize - 1;
  if (most < 0) most = 0;
  if (box.control != 0) {
    r.platform.controlText(box.control, r.commands.typedAnswer, most);
  } else {
    r.commands.typedAnswer[0] = '\0';
  }
  // The latch is taken before the move, because the rebuild inside the move releases it for the
  // new page.
  if (!r.cycle.tryToAct()) return;
  FollowHotword(r, static_cast<std::int16_t>(controlId), r.commands.typedAnswer);
}

void ChoosePageButton(Reader& r, std::int32_t controlId) {
  if (!r.cycle.tryToAct()) return;  // one action per page: a double click acts once
  if (r.pages.characterPage) {
    OpenItemDescription(r, controlId);
  } else {
    FollowHotword(r, static_cast<std::int16_t>(controlId), "");
  }
}

}  // namespace

// The ranges are tested from the highest base down, so menu and bar ids must stay below
// kEntryBoxIdBase to reach the switch.
void HandleCommand(Reader& r, std::int32_t controlId, std::int32_t notification) {
  if (controlId >= kPageButtonIdBase) {
    ChoosePageButton(r, controlId);
    return;
  }
  if (controlId >= kEntryBoxIdBase) {
    if (notification == kEntryConfirm) ConfirmEntryBox(r, controlId);
    return;
  }
  switch (controlId) {
    case cmd::kBeginning:
      StartAtTheBeginning(r);
      break;
    case cmd::kInformation:
      SideTripTo(r, kCharacterParagraph);
      break;
    case cmd::kRestart:
      SideTripTo(r, kRestartParagraph);
      break;
    case cmd::kObjective:
      SideTripTo(r, kObjectiveParagraph);
      break;
    case cmd::kSounds:
      // Set before the page is shown: the rebuild inside ShowBuiltInPage reads this flag when it
      // updates the control bar.
      r.nav.mainStory = false;
      ShowBuiltInPage(r, kSoundPage);
      break;
    case cmd::kHints:
      SideTripTo(r, kHintsParagraph);
      break;
    case cmd::kAbout:
      ShowBuiltInPage(r, kVersionPage);
      r.nav.mainStory = false;
      break;
    case cmd::kCredits:
      SideTripTo(r, kCreditsParagraph);
      break;
    case cmd::kExit:
      r.platform.postMessage(WindowMessage::Close, 0);
      break;
    case cmd::kReturn:
      if (r.nav.mainStory) break;
      // Only the sound page may store the switch, since a control handle of 0 would be stored as
      // sound off.
      if (r.pages.soundPage) StoreSoundCheckBox(r);
      GoToParagraph(r, r.nav.returnParagraph, NavigationMode::MainStory);
      break;
    case cmd::kNext: FollowTarget(r, r.targets.next); break;
    case cmd::kPrev: FollowTarget(r, r.targets.prev); break;
    case cmd::kHelp:
      r.nav.mainStory = false;
      ShowBuiltInPage(r, kHelpPage);
      break;
    case cmd::kSoundOk:
      StoreSoundCheckBox(r);
      GoToParagraph(r, r.nav.returnParagraph, NavigationMode::MainStory);
      break;
    default:
      break;  // the sound check box ticks itself; other ids mean nothing here
  }
}

// This does not take the latch itself; its callers here do so first. An empty result makes no
// move.
void FollowHotword(Reader& r, std::int16_t controlId, const char* typedText) {
  if (std::optional<ParagraphMove> move = ResolveHotword(r, controlId, typedText))
    GoToParagraph(r, move->paragraph, move->mode);
}

void HandleTimer(Reader& r, std::int32_t timerId) {
  (void)timerId;  // whichever timer fired, the intro's is the one to stop
  // Stopped before the rebuild, which runs to its end inside askForRebuild, so a timer started by
  // the new page would not be killed here.
  r.platform.killTimer(kIntroTimer);
  r.cycle.askForRebuild(r.platform);
}

}  // namespace qv
