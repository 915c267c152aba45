// Screenshots of real pages, kept in the build's screenshots folder to be
// looked at; the checks are on what must be there, not on exact pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

#include "book/data/carried_book.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

TEST(QtScreenshot, PageWithTitlePictureHighlightAndHotwords) {
  ScratchDirectory dir;
  auto book = MakeBook({nullptr, "<G>", "<G>", "<G>", "<G>", nullptr, nullptr,
                        "<H>The<a> Old<a> Mill<J> <F> <W 1> <V 1> <W 0> The wheel turns slowly in the "
                        "stream. <B>A light burns<D><a> in the upper window, and the door stands open. "
                        "<P> <M \"Knock\" 7> <M \"Walk away\" 7> <g \"Look closer\" 7> <G>"});
  QtReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  run.goTo(8);
  std::string path = run.saveScreenshot("page-title-picture-hotwords");
  SCOPED_TRACE(path);

  QImage page = run.platform().backingImage();
  ASSERT_FALSE(page.isNull());
  // The title band is inverted: dark across the whole width at its middle.
  EXPECT_EQ(QColor(page.pixel(2, 5)), QColor(Qt::black));
  EXPECT_EQ(QColor(page.pixel(page.width() - 3, 5)), QColor(Qt::black));
  // The page's text reached the screen reader's copy, title first.
  EXPECT_TRUE(run.text().startsWith(QStringLiteral("The Old Mill\n"))) << "[" << run.text().toStdString() << "]";
  EXPECT_TRUE(run.text().contains(QStringLiteral("A light burns"))) << run.text().toStdString();
  for (const char* label : {"Knock", "Walk away", "Look closer"}) {
    QAbstractButton* b = run.button(label);
    ASSERT_NE(b, nullptr) << label;
    EXPECT_TRUE(b->isVisible()) << label;
    EXPECT_EQ(b->accessibleName(), QString::fromLatin1(label));
  }
}

// The carried book's own pages, to be looked at.
TEST(QtScreenshot, CarriedBookPages) {
  ScratchDirectory dir;
  QtReaderRun run(CarriedBook(), CarriedQtOptions());
  ASSERT_TRUE(run.start());
  run.saveScreenshot("carried-presents");
  ASSERT_TRUE(run.platform().fireTimer(1));
  run.saveScreenshot("carried-title");
  ASSERT_TRUE(run.platform().fireTimer(1));
  run.settle();
  run.saveScreenshot("carried-credits");
  run.clickBar("Help");
  run.saveScreenshot("carried-help");
  run.clickBar("Next");
  run.saveScreenshot("carried-help-next");
  run.goTo(2);
  run.saveScreenshot("carried-start");
  run.chooseMenu("&Sounds");
  run.saveScreenshot("carried-sounds");
  run.clickBar("Information");
  run.saveScreenshot("carried-character");
  run.chooseMenu("&Hints");
  run.saveScreenshot("carried-hints");
  run.chooseMenu("&About ...");
  run.saveScreenshot("carried-about");
}

// A screen lower than 600 pixels: a small window and 10-point fonts.
TEST(QtScreenshot, CarriedBookOnASmallScreen) {
  ScratchDirectory dir;
  QtReaderRun run(CarriedBook(), CarriedQtOptions(480));
  ASSERT_TRUE(run.start());
  EXPECT_EQ(run.platform().mainWindow()->frameGeometry().size(), QSize(330, 441));
  run.skipIntro();
  run.saveScreenshot("carried-small-credits");
  run.goTo(2);
  run.saveScreenshot("carried-small-start");
}

}  // namespace
}  // namespace qv::test
