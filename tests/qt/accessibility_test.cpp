// What screen readers get: a name for every control and the page's text;
// and what an owner-drawn hotword looks like.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

class QtAccessibility : public QtCellarWalk {};

TEST_F(QtAccessibility, EveryControlHasANameAndThePageItsText) {
  for (const char* name : {"Help", "Restart", "Information", "Return", "Previous", "Next"}) {
    QAbstractButton* b = run.barButton(name);
    // The buttons are looked up by name because they show no text; the tool tip repeats that name
    // for sighted users.
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolTip(), QString::fromLatin1(name));
    EXPECT_TRUE(b->text().isEmpty()) << "the bar shows only its bitmaps";
  }

  run.goTo(10);
  run.grab();  // the buttons paint, and take their labels as names
  for (const char* label : {"Take the lamp", "Walk on", "Read the sign"})
    EXPECT_EQ(run.button(label)->accessibleName(), QString::fromLatin1(label));
  QWidget* page = run.platform().clientArea();
  EXPECT_EQ(page->accessibleName(), QStringLiteral("Page"));
  // The whole page text is offered as the description of the one page widget, so it must change
  // with every page shown.
  EXPECT_EQ(page->accessibleDescription(), run.text());
  EXPECT_TRUE(run.text().startsWith(QStringLiteral("The Courtyard\nYou are")));

  run.goTo(14);
  ASSERT_NE(run.entryBox(), nullptr);
  EXPECT_EQ(run.entryBox()->accessibleName(), QStringLiteral("Answer"));
  run.chooseMenu("&Sounds");
  QWidget* box = run.platform().controlById(518);
  ASSERT_NE(box, nullptr);
  // A check box needs no separate name, since Qt offers its visible text to screen readers when
  // none is set.
  EXPECT_EQ(qobject_cast<QCheckBox*>(box)->text(), QStringLiteral("Sound"));
}

TEST_F(QtAccessibility, AHotwordIsWhiteWithAFrameAndItsLabelAtTheTop) {
  run.goTo(10);
  QAbstractButton* b = run.button("Walk on");
  ASSERT_NE(b, nullptr);
  QImage face = b->grab().toImage();
  int w = face.width(), h = face.height();
  // The four corners and the middle of the top edge stand for the whole frame; the sizes come from
  // the grabbed image.
  for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0)})
    EXPECT_EQ(face.pixel(p), qRgb(0, 0, 0)) << "frame at " << p.x() << "," << p.y();
  EXPECT_EQ(face.pixel(1, h - 2), qRgb(255, 255, 255)) << "white inside";
  // The search leaves out the one-pixel frame, which is black and would pass by itself. Any gray
  // below 100 counts as label, so smoothed text need not reach pure black.
  int darkest = 255;
  for (int x = 1; x < w - 1; ++x)
    for (int y = 1; y < h - 1; ++y) darkest = std::min(darkest, qGray(face.pixel(x, y)));
  EXPECT_LT(darkest, 100) << "the label is drawn";
}

}  // namespace
}  // namespace qv::test
