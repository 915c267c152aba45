// The page cycle: a move asks for a new page, the next paint builds it and
// lays it out, and the page's choices act once. PageCycle owns the flags
// that keep this safe when message boxes, clicks and timer ticks arrive in
// the middle of it; its three entry points are the only ways they change.
//
//   askForRebuild ──▶ dirty ──paint──▶ rebuilding ──the build ends──▶ shown
//        ▲                              │  a paint now only takes the    │
//        │                              │  paint and is drawn after it   │
//        │                              │  a move now leaves it dirty:   │
//        │                              ▼  the same paint builds again   ▼
//        └──────────── a move ◀── tryToAct: the first choice on the page acts,
//                                  later ones wait for the next page
//
// After the layout pass, a paint that moved the page's controls paints once
// more, so that what lies under and in them is drawn where they now stand.
#pragma once

namespace qv {

class Platform;
struct Reader;

class PageCycle {
 public:
  // Ask for a move: the page must be rebuilt. The window is repainted at
  // once, so the new page is built and shown before this returns.
  void askForRebuild(Platform& platform);
  // The window's paint: a dirty page is rebuilt (again, while moves made
  // during its build leave it dirty, a few times at most), then laid out
  // and drawn. During a build, only the paint is taken.
  void paint(Reader& r);
  // Try to act on a choice of the page shown: true the first time; after
  // that every choice (a double click, a second box confirmed) is ignored
  // until the next rebuild.
  bool tryToAct();

  bool pageDirty() const { return pageDirty_; }
  bool rebuilding() const { return rebuilding_; }
  bool actionLatched() const { return actionLatch_; }

 private:
  void rebuild(Reader& r);

  bool pageDirty_ = true;      // set at start: the first paint builds the first page
  bool rebuilding_ = false;    // a build is under way: a paint must not start another
  bool paintSkipped_ = false;  // a paint came during the build and drew nothing
  bool actionLatch_ = false;   // a choice of this page has acted
};

}  // namespace qv
