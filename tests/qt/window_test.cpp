// The main window: caption, icon, menu, size, client area, fixed size.
#include <gtest/gtest.h>

#include <cerrno>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include "book/data/carried_book.h"
#include "platform/qt/qt_widgets.h"
#include "shell/main_window.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

class QtWindow : public QtCellarWalk {};

TEST_F(QtWindow, CaptionIconMenuAndSizeFollowTheBookAndTheScreen) {
  QWidget* window = run.platform().mainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("The Cellar Walk"));
  EXPECT_FALSE(window->windowIcon().isNull()) << "icon 420";

  // A 768-pixel screen gives a 706 x 529 window (its frame included), fixed:
  // no sizing border, no maximise box.
  EXPECT_EQ(window->frameGeometry().size(), QSize(529, 706));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

  // The client area leaves out the menu bar and the scroll bar to its right.
  QWidget* client = run.platform().clientArea();
  QScrollBar* bar = run.platform().scrollBar();
  EXPECT_EQ(client->geometry().right() + 1, bar->geometry().left());
  EXPECT_EQ(client->geometry().top(), run.platform().menuBar()->height());
  EXPECT_EQ(client->width() + bar->width(), window->width());
  EXPECT_EQ(run.reader().view.textArea.right, client->width());
  EXPECT_EQ(run.reader().view.textArea.bottom, client->height() - 25);

  // One menu, "&Menu", holding the items in their order; its letters are the accelerators.
  QList<QAction*> menus = run.platform().menuBar()->actions();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Menu"));
  QStringList items;
  for (QAction* a : menus[0]->menu()->actions()) items << a->text();
  QStringList expected;
  for (std::int32_t i = 0; i < kMenuItemCount; ++i) expected << QString::fromLatin1(kMenuItems[i].text);
  EXPECT_EQ(items, expected);
  EXPECT_EQ(items.first(), QStringLiteral("Start at the &Beginning"));
  EXPECT_EQ(items.last(), QStringLiteral("&Exit"));
}

TEST_F(QtWindow, SizedAnywayTheSizingLimitsHold) {
  struct Case {
    QSize proposed;
    QSize held;
  } cases[] = {{{150, 150}, {200, 200}}, {{500, 600}, {400, 600}}, {{300, 250}, {300, 250}}};
  for (const Case& c : cases) {
    run.platform().windowManagerResize(c.proposed.width(), c.proposed.height());
    run.settle();
    QWidget* window = run.platform().mainWindow();
    EXPECT_EQ(window->frameGeometry().size(), c.held) << c.proposed.width() << " x " << c.proposed.height();
    // The client area and the bar follow.
    EXPECT_EQ(run.reader().view.textArea.right, run.platform().clientArea()->width());
    EXPECT_EQ(run.reader().view.textArea.bottom, run.platform().clientArea()->height() - 25);
  }
}

TEST_F(QtWindow, ExitClosesTheWindowAndTheLoopEndsWithZero) {
  run.chooseMenu("&Exit");
  EXPECT_FALSE(run.platform().windowExists());
  EXPECT_EQ(run.platform().runMessageLoop(), 0);
}

// The carried book's bar images, embedded: a disabled arrow shows its own
// white-ground image, not a greyed copy of the enabled one.
// A save that fails is told in a box before the reader ends, not found out
// at the next start.
TEST(QtWindowSave, AFullDiskIsToldBeforeTheReaderEnds) {
  ScratchDirectory dir;
  auto book = LoadFixture("cellar_walk.book");
  QtOptions options = FixtureQtOptions();
  options.stateFault = {FileStep::WriteCopy, ENOSPC};
  QtReaderRun run(book->book(), options);
  ASSERT_TRUE(run.start());
  run.platform().setMessageBoxHook([](const MessageRecord&) { return MessageBoxAnswer::Ok; });
  EXPECT_EQ(run.stop(), 1);
  ASSERT_FALSE(run.platform().messages().empty());
  const MessageRecord& box = run.platform().messages().back();
  EXPECT_EQ(box.text, "I cannot keep your place in the book: No space left on device");
  EXPECT_FALSE(box.ownedByMainWindow) << "the window is gone by then";
  EXPECT_EQ(dir.read(kStateFileName), "") << "the file made at the start is as it was";
}

TEST(QtWindowOfTheCarriedBook, TheBarShowsEachArrowsOwnDisabledImage) {
  ScratchDirectory dir;
  QtReaderRun run(CarriedBook(), CarriedQtOptions());
  ASSERT_TRUE(run.start());
  run.skipIntro();  // the credits page: Prev and Next lead on, Rtrn does not
  auto image = [&](const char* name) {
    auto* b = dynamic_cast<BitmapButton*>(run.barButton(name));
    return b != nullptr ? b->image() : QImage();
  };
  auto bitmap = [](int id) { return QImage(QStringLiteral(":/bitmap/%1.bmp").arg(id)); };
  ASSERT_FALSE(bitmap(1113).isNull());
  EXPECT_EQ(image("Return"), bitmap(1113));
  EXPECT_EQ(image("Previous"), bitmap(1110));
  EXPECT_EQ(image("Next"), bitmap(1111));
  EXPECT_EQ(image("Help"), bitmap(1112));
  run.chooseMenu("&Credits");  // a side trip: Rtrn leads back
  EXPECT_EQ(image("Return"), bitmap(1109));
  EXPECT_TRUE(run.barButton("Return")->isEnabled());
}

}  // namespace
}  // namespace qv::test
