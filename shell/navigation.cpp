/*
 * Records where the reader goes next, resets the scroll and asks for the rebuild last, because the
 * page is built from this state before that call returns.
 */
#include "shell/navigation.h"

#include "shell/reader.h"

namespace qv {

// Follow keeps to the current track: on a side trip it leaves returnParagraph alone, so Return
// still finds the main story.
void GoToParagraph(Reader& r, std::int16_t paragraph, NavigationMode mode) {
  bool mainStoryMove =
      mode == NavigationMode::MainStory || (mode != NavigationMode::SideTrip && r.nav.mainStory);
  if (!mainStoryMove) {
    SideTripTo(r, paragraph);
    return;
  }
  r.nav.returnParagraph = paragraph;
  r.nav.current = paragraph;
  r.nav.mainStory = true;
  r.view.scrollOffset = 0;
  r.cycle.askForRebuild(r.platform);
}

void SideTripTo(Reader& r, std::int16_t paragraph) {
  r.nav.mainStory = false;
  r.view.scrollOffset = 0;
  r.nav.current = paragraph;
  r.cycle.askForRebuild(r.platform);
}

void ShowBuiltInPage(Reader& r, std::int32_t page) {
  r.nav.builtInPage = page;
  r.view.scrollOffset = 0;
  r.cycle.askForRebuild(r.platform);
}

}  // namespace qv
