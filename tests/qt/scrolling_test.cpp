// Scrolling a page taller than the window: keys, the scroll bar, the wheel
// and an entry box's arrows, with the page's controls moving along.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <string>

#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// Paragraph 8: sixty lines, then a hotword; paragraph 9 the same without it.
std::string LongText(bool withButton) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + " of the long page. <U> ";
  // The button comes after all sixty lines, so it starts below the visible text.
  if (withButton) text += "<M \"Onward\" 8> ";
  return text + "<G>";
}

// Counting the array from one, the long texts are paragraphs 8, 9 and 10; the last has an entry
// box above its lines. The strings are static so that the pointers passed to MakeBook stay valid
// after this function returns.
std::unique_ptr<bookc::CompiledBook> LongBook() {
  static const std::string withButton = LongText(true);
  static const std::string plain = LongText(false);
  static const std::string boxed = "<S (yes) 7 7> " + LongText(false);
  return MakeBook({nullptr, "<G>", "<G>", "<G>", "<G>", nullptr, nullptr, withButton.c_str(), plain.c_str(),
                   boxed.c_str()});
}

class QtScrolling : public QtBookTest {
 protected:
  QtScrolling() : QtBookTest(LongBook()) {}
};

TEST_F(QtScrolling, KeysMoveThePageAndItsControlsByTheScrollBarsSteps) {
  run.goTo(8);
  QScrollBar* bar = run.platform().scrollBar();
  QWidget* client = run.platform().clientArea();
  QAbstractButton* onward = run.button("Onward");
  ASSERT_NE(onward, nullptr);
  EXPECT_FALSE(onward->isVisible()) << "below the text area: hidden";
  EXPECT_TRUE(bar->isEnabled());
  const ScrollInfo info = run.platform().scrollInfo();
  const int page = info.page;
  const int top = onward->y();
  // The range runs from 0 to max inclusive, so the last full page starts at max - page + 1: with
  // max 999 and page 300 that is 700, showing 700 to 999.
  const int highest = info.max - page + 1;
  // This room keeps the second Page Down from being cut short at the end of the range.
  ASSERT_GT(highest, 2 * page) << "the page is taller than three windows";

  // The steps run in sequence, each starting where the one before stopped: two Page Downs reach 2
  // * page, Page Up returns to page, and Down adds one line of 16 pixels. Up at the top, Left and
  // Right must leave the position at 0.
  struct Step {
    const char* name;
    Qt::Key key;
    int position;
  } steps[] = {
      {"Page Down", Qt::Key_PageDown, page}, {"Page Down", Qt::Key_PageDown, 2 * page},
      {"Page Up", Qt::Key_PageUp, page},     {"Down", Qt::Key_Down, page + 16},
      {"Up", Qt::Key_Up, page},              {"End", Qt::Key_End, highest},
      {"Home", Qt::Key_Home, 0},             {"Up at the top", Qt::Key_Up, 0},
      {"Left", Qt::Key_Left, 0},             {"Right", Qt::Key_Right, 0},
  };
  for (const Step& s : steps) {
    QTest::keyClick(client, s.key);
    run.settle();
    SCOPED_TRACE(s.name);
    EXPECT_EQ(bar->value(), s.position);
    // The view's offset is the bar's position negated, since the page moves up as the bar moves
    // down.
    EXPECT_EQ(run.reader().view.scrollOffset, -s.position);
    EXPECT_EQ(onward->y(), top - s.position) << "the control moves with the page";
  }
  // The table ends back at the top, so End is needed again to bring the button into view.
  QTest::keyClick(client, Qt::Key_End);
  run.settle();
  EXPECT_TRUE(onward->isVisible()) << "scrolled into the text area";
  EXPECT_LT(onward->geometry().bottom(), run.reader().view.textArea.bottom);
}

TEST_F(QtScrolling, TheScrollBarAndTheWheelScrollThroughTheCore) {
  run.goTo(9);
  QScrollBar* bar = run.platform().scrollBar();
  const int page = run.platform().scrollInfo().page;
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  run.settle();
  EXPECT_EQ(run.reader().view.scrollOffset, -page);
  // From one page down, a single step back gives page - 16. There is no settle() here: the offset
  // must change within the call itself.
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(run.reader().view.scrollOffset, -(page - 16));
  bar->setSliderPosition(100);  // dragging the thumb
  EXPECT_EQ(run.reader().view.scrollOffset, -100);
  EXPECT_EQ(bar->value(), 100);

  QWidget* client = run.platform().clientArea();
  QPointF at(client->width() / 2.0, client->height() / 2.0);
  // An angle delta of -120 is one wheel notch towards the reader. With wheelScrollLines() at 3 it
  // moves 3 * 16 = 48 pixels, from 100 to 148.
  QWheelEvent down(at, client->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(client, &down);
  EXPECT_EQ(run.reader().view.scrollOffset, -(100 + 16 * QApplication::wheelScrollLines()));
}

// The pixels move: a scrolled page shows what was lower down, whether only
// the uncovered strip is painted (no controls) or the whole page is.
TEST_F(QtScrolling, TheScrolledPixelsMatchTheLowerPartOfThePage) {
  // Paragraph 8 has a button and paragraph 9 has no controls, which covers both ways of painting.
  for (std::int16_t paragraph : {std::int16_t{8}, std::int16_t{9}}) {
    SCOPED_TRACE(paragraph);
    run.goTo(paragraph);
    int textBottom = run.reader().view.textArea.bottom;
    // The deep copy keeps the old pixels when the backing image is painted again.
    QImage before = run.platform().backingImage().copy();
    QTest::keyClick(run.platform().clientArea(), Qt::Key_Down);
    run.settle();
    QImage after = run.platform().backingImage();
    int w = before.width();
    // The lowest 16 rows are left out because they were not visible before. With textBottom at
    // 400, rows 0 to 383 now must equal the old rows 16 to 399.
    EXPECT_EQ(after.copy(0, 0, w, textBottom - 16), before.copy(0, 16, w, textBottom - 16));
  }
}

TEST_F(QtScrolling, UpAndDownInAnEntryBoxScrollThePageAndLeaveTheText) {
  run.goTo(10);
  QLineEdit* box = run.entryBox();
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, QStringLiteral("ye"));
  QTest::keyClick(box, Qt::Key_Down);
  QTest::keyClick(box, Qt::Key_Down);
  run.settle();
  // Two Downs of 16 pixels each give -32, and the Up below takes one back.
  EXPECT_EQ(run.reader().view.scrollOffset, -32);
  QTest::keyClick(box, Qt::Key_Up);
  run.settle();
  EXPECT_EQ(run.reader().view.scrollOffset, -16);
  // The unfinished word and the unchanged paragraph show that the arrows neither edited the entry
  // nor left the page.
  EXPECT_EQ(box->text(), QStringLiteral("ye"));
  EXPECT_EQ(run.nav().current, 10);
}

}  // namespace
}  // namespace qv::test
