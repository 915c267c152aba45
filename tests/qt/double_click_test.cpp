// A double click is one click: its second press does nothing, also when the
// first click moved the page and a new button now sits under the mouse.
// The presses go through the window, as the window system delivers them, so
// that Qt finds the widget under the mouse and makes the double click itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"

namespace qv::test {
namespace {

// 8 and 9 open with the same hotword, in the same place; so do 11 and 12
// with Next.
std::unique_ptr<bookc::CompiledBook> DoubleClickBook() {
  return MakeBook({nullptr, "Start. <G>", "<G>", "<G>", "<G>", "<G>", "<G>", "<M \"Go on\" 8> <G>",
                   "<M \"Go on\" 9> <G>", "Ten. <G>", "Eleven. <n 11> <G>", "Twelve. <n 12> <G>", "Thirteen. <G>"});
}

class QtDoubleClick : public QtBookTest {
 protected:
  QtDoubleClick() : QtBookTest(DoubleClickBook()) {}

  // The button's middle, in the window's coordinates.
  QPoint middleOf(QAbstractButton* button) {
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return {};
    EXPECT_TRUE(button->isVisible());
    return button->mapTo(button->window(), button->rect().center());
  }
  QWindow* window() { return run.platform().mainWindow()->windowHandle(); }
  // A click as soon after the last as a double click's second press.
  void quickClick(QPoint at) {
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(window(), Qt::LeftButton, {}, at);
  }
};

TEST_F(QtDoubleClick, TheSecondPressOfADoubleClickDoesNothing) {
  struct Case {
    const char* name;
    std::int16_t from;
    bool onTheBar;  // else the page's first hotword
    std::int16_t to;
  };
  const Case cases[] = {
      {"a hotword, with the same hotword under the mouse on the next page", 8, false, 9},
      {"the bar's Next, with Next enabled again on the next page", 11, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.goTo(c.from);
    QPoint at = middleOf(c.onTheBar ? run.barButton("Next") : run.button("Go on"));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
    run.settle();
    EXPECT_EQ(run.nav().current, c.to);
    // The page is still usable: a click of its own, later, acts.
    QTest::mouseClick(window(), Qt::LeftButton, {}, at);
    run.settle();
    EXPECT_EQ(run.nav().current, c.to + 1) << "a later click acts";
  }
}

TEST_F(QtDoubleClick, QuickClicksFarApartBothAct) {
  // The second press is as quick as a double click's but elsewhere: a click
  // of its own, on the bar's Info.
  run.goTo(8);
  QPoint hotword = middleOf(run.button("Go on"));
  QPoint info = middleOf(run.barButton("Information"));
  QTest::mouseClick(window(), Qt::LeftButton, {}, hotword);
  quickClick(info);
  run.settle();
  EXPECT_EQ(run.nav().current, 6);
  EXPECT_FALSE(run.nav().mainStory);
  EXPECT_EQ(run.nav().returnParagraph, 9) << "the hotword acted first";
}

}  // namespace
}  // namespace qv::test
