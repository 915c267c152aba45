#include "shell/navigation.h"

#include "shell/reader.h"

namespace qv {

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
  r.nav.scrollOffset = 0;
  r.nav.pageDirty = true;
  RequestRepaint(r);
}

void SideTripTo(Reader& r, std::int16_t paragraph) {
  r.nav.mainStory = false;
  r.nav.scrollOffset = 0;
  r.nav.current = paragraph;
  r.nav.pageDirty = true;
  RequestRepaint(r);
}

void ShowBuiltInPage(Reader& r, std::int32_t page) {
  r.nav.builtInPage = page;
  r.nav.pageDirty = true;
  r.nav.scrollOffset = 0;
  RequestRepaint(r);
}

void SetNextTarget(Reader& r, TargetKind kind, std::int16_t value) { r.nav.next = {kind, value}; }

void SetPrevTarget(Reader& r, TargetKind kind, std::int16_t value) { r.nav.prev = {kind, value}; }

void ClearTargets(Reader& r) {
  r.nav.next.kind = TargetKind::None;
  r.nav.prev.kind = TargetKind::None;
}

void RequestRepaint(Reader& r) {
  r.platform.invalidate();
  r.platform.updateWindow();
}

}  // namespace qv
