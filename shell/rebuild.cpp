#include "shell/rebuild.h"

#include "book/assembly.h"
#include "book/book.h"
#include "page/control_bar.h"
#include "page/fonts.h"
#include "page/layout.h"
#include "page/page.h"
#include "script/scanner.h"
#include "shell/builtin_pages.h"
#include "shell/reader.h"

namespace qv {

namespace {

// The help, version and sound pages are asked for by the reader, from the
// bar or the menu; the intro's pages are pending only because of the timer.
bool AskedForPage(std::int32_t page) {
  return page == kHelpPage || page == kVersionPage || page == kSoundPage;
}

}  // namespace

void PageRebuild(Reader& r) {
  ClearPage(r);
  r.pages.characterPage = false;
  r.pages.soundPage = false;
  ScrollInfo top;
  r.platform.setScrollInfo(scrollmask::kPos | scrollmask::kDisableNoScroll, top, true);
  MeasureTextMetrics(r);
  ClearPendingLine(r);
  ForgetLastContentHeight(r);
  ClearTargets(r);
  BuildPageContent(r);
  UpdateControlBar(r, !r.nav.mainStory, r.targets.next.kind != TargetKind::None,
                   r.targets.prev.kind != TargetKind::None);
}

void BuildPageContent(Reader& r) {
  std::int16_t paragraph = r.nav.current;
  r.paragraph = paragraph;  // a restart point its text records leads back here
  // A page the reader asked for shows at once, also over the character and
  // hints pages: left pending there, "?" on the Info page would do nothing
  // and the help page would later stand in for the story, with Rtrn off.
  if (!ParagraphHasText(r.book, paragraph) && !AskedForPage(r.nav.builtInPage)) {
    // The character and hints pages stand in for their paragraphs when the
    // book gives them no text; a pending intro page waits meanwhile.
    if (paragraph == kCharacterParagraph) {
      r.pages.characterPage = true;
      BuildCharacterPage(r);
      return;
    }
    if (paragraph == kHintsParagraph) {
      BuildHintsPage(r);
      return;
    }
    // Any other paragraph without text: assembling it reports "Paragraph %d
    // does not exist" and leaves the text buffer as it was, and the page
    // shows that text again, so that the reader can choose anew.
    AssembleParagraph(r.book, r.platform, paragraph, r.text);
    ScanParagraph(r, r.text.text);
    return;
  }
  if (r.nav.builtInPage != 0) {
    BuildBuiltInPage(r);
    return;
  }
  AssembleParagraph(r.book, r.platform, paragraph, r.text);
  ScanParagraph(r, r.text.text);
}

}  // namespace qv
