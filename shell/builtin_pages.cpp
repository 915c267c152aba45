// The numbered built-in pages: the intro sequence (presents, title, credits),
// the help page and the version page; the sound page has its own file.
#include "shell/builtin_pages.h"

#include <cstdio>

#include "book/book.h"
#include "page/page.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "shell/state_file.h"
#include "shell/version.h"

namespace qv {

namespace {

// The help page shows the bar's buttons by their enabled images.
std::int16_t BarImage(BarSlot slot) { return static_cast<std::int16_t>(kBarButtons[slot].image); }

void StartIntroTimer(Reader& r) { r.platform.setTimer(kIntroTimer, kIntroTimerMs); }

}  // namespace

// What is pending next is set before the page is built: a page asked for
// while this one is built (from a message box shown meanwhile) then stays
// pending, for the build that follows.
void BuildBuiltInPage(Reader& r) {
  switch (r.nav.builtInPage) {
    case kCreditsPage:
      r.nav.builtInPage = 0;
      BuildCreditsPage(r);
      break;
    case kTitlePage:
      r.nav.builtInPage = kCreditsPage;
      BuildTitlePage(r);
      StartIntroTimer(r);
      break;
    case kPresentsPage:
      r.nav.builtInPage = kTitlePage;
      BuildPresentsPage(r);
      StartIntroTimer(r);
      break;
    case kHelpPage:
      r.nav.builtInPage = 0;
      BuildHelpPage(r);
      break;
    case kVersionPage:
      r.nav.builtInPage = 0;
      BuildVersionPage(r);
      break;
    case kSoundPage:
      r.nav.builtInPage = 0;
      BuildSoundPage(r);
      break;
    default:
      break;  // not a page: nothing is built and it stays pending
  }
}

void BuildPresentsPage(Reader& r) {
  SetAlignment(r, Alignment::Center);
  AddParagraphBreak(r);
  AddPicture(r, r.book.header.presenterPicture, 0);
  AddParagraphBreak(r);
  SetAlignment(r, Alignment::Center);
  AddText(r, "Presents");
  AddLineBreak(r);
  SetAlignment(r, Alignment::Left);
}

void BuildTitlePage(Reader& r) {
  SetAlignment(r, Alignment::Center);
  AddPicture(r, r.book.header.titlePicture, 0);
  AddLineBreak(r);
  BeginHighlight(r);
  AddText(r, r.book.header.title);
  EndHighlight(r);
  AddLineBreak(r);
  SetAlignment(r, Alignment::Left);
}

void BuildCreditsPage(Reader& r) {
  const BookHeader& header = r.book.header;
  SetAlignment(r, Alignment::Center);
  BeginHighlight(r);
  AddText(r, header.title);
  AddLineBreak(r);
  AddText(r, kReaderVersion);
  EndHighlight(r);
  AddLineBreak(r);
  SetAlignment(r, Alignment::Left);
  AddText(r, " author: ");
  AddText(r, header.author);
  AddLineBreak(r);
  AddText(r, " contact: ");
  AddText(r, header.contact);
  AddLineBreak(r);
  AddText(r, " support: ");
  AddText(r, header.support);
  AddLineBreak(r);
  AddText(r, "copyright: ");
  AddText(r, header.copyright);
  AddLineBreak(r);
  AddText(r, header.blurb);
  AddLineBreak(r);
  SetNextTarget(r, TargetKind::Paragraph, static_cast<std::int16_t>(WrittenOfParagraph(kStartParagraph)));
  SetPrevTarget(r, TargetKind::BuiltInPage, kTitlePage);  // Prev: the title page again
  AddButton(r, "INSTRUCTIONS", cmd::kHelp);
}

void BuildHelpPage(Reader& r) {
  AddText(r, "The buttons below the Horizontal line ");
  AddText(r, "at the bottom of the screen have the ");
  AddText(r, "following actions. ");
  AddLineBreak(r);
  AddLineBreak(r);
  AddBitmap(r, BarImage(kBarHelp));
  AddText(r, "Displays this screen");
  AddLineBreak(r);
  AddBitmap(r, BarImage(kBarRestart));
  AddText(r, "Goes to the RESTART screen. ");
  AddLineBreak(r);
  AddLineBreak(r);
  AddText(r, "The RESTART screen enables the ");
  AddText(r, "reader to go back to an earlier ");
  AddText(r, "screen. ");
  AddLineBreak(r);
  AddLineBreak(r);
  AddBitmap(r, BarImage(kBarInfo));
  AddText(r, "Goes to the Information Screen.");
  AddLineBreak(r);
  AddLineBreak(r);
  AddBitmap(r, BarImage(kBarPrev));
  AddText(r, "Goes to the previous Screen.");
  AddLineBreak(r);
  AddBitmap(r, BarImage(kBarNext));
  AddText(r, "Goes to the next Screen.");
  AddLineBreak(r);
  AddBitmap(r, BarImage(kBarReturn));
  AddText(r, "Returns to the screen in the ");
  AddText(r, "main section.");
  AddLineBreak(r);
  AddLineBreak(r);
  AddText(r, "The above three buttons only appear if ");
  AddText(r, "the function is available.");
  AddLineBreak(r);
  AddLineBreak(r);
  AddText(r, "Further information can be found on ");
  AddText(r, "the hints page selected from the menu.");
}

void BuildVersionPage(Reader& r) {
  const BookHeader& header = r.book.header;
  SetAlignment(r, Alignment::Center);
  AddPicture(r, header.presenterPicture, 0);
  AddLineBreak(r);
  BeginHighlight(r);
  AddText(r, header.web);
  AddLineBreak(r);
  AddText(r, kReaderVersion);
  EndHighlight(r);
  AddLineBreak(r);
  SetAlignment(r, Alignment::Left);
  AddLineBreak(r);
  AddText(r, "For more information (FAQs) please visit our web site. ");
  AddText(r, "If you have a query about \"");
  AddText(r, header.title);
  AddText(r, "\" email ");
  AddText(r, header.support);
  AddText(r, " giving the title and the following alphanumerical code");
  AddLineBreak(r);
  AddLineBreak(r);
  AddLineBreak(r);

  // The support code: the reader's build numbers, the state file's magic
  // and the operating system's version.
  std::int32_t major = 0;
  std::int32_t minor = 0;
  r.platform.osVersion(&major, &minor);
  char number[24];
  AddText(r, "A ");
  AddText(r, "2.8.21");
  AddText(r, "; B ");
  std::snprintf(number, sizeof number, "%d", static_cast<int>(kStateMagic));
  AddText(r, number);
  AddText(r, "; C ");
  AddText(r, "3.50");
  AddText(r, "; O ");
  std::snprintf(number, sizeof number, "%d.%d", static_cast<int>(major), static_cast<int>(minor));
  AddText(r, number);
  AddText(r, "; P ");
  AddText(r, "1.09");
  r.nav.mainStory = false;  // so that Rtrn leads back from here
}

}  // namespace qv
