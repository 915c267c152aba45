// One run of the whole reader in the real Qt window, started the way the
// program starts, in the current directory (use a ScratchDirectory). Clicks
// and keys go to the real widgets through QTest.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/qt_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scratch_directory.h"

class QAbstractButton;
class QLineEdit;
class QProcess;

namespace qv::test {

// The fixture books' media lie in tests/fixtures; the screen is 768 high
// (a 706 x 529 window) and the random generator's seed is 0 unless changed.
QtOptions FixtureQtOptions();
// The carried book's media are embedded in the program.
QtOptions CarriedQtOptions(std::int32_t screenHeight = 768);

class QtReaderRun {
 public:
  explicit QtReaderRun(const Book& book, QtOptions options = FixtureQtOptions());
  ~QtReaderRun();

  bool start();         // StartReader
  std::int32_t stop();  // closes the window as its close box does, saves the state; the exit code

  QtPlatform& platform() { return *platform_; }
  Reader& reader() { return *reader_; }
  Navigation& nav() { return reader_->nav; }

  // Runs the event loop until nothing is left to do: posted messages,
  // deferred deletions, repaints.
  void settle();
  // Through the intro's two timer ticks to the credits page.
  void skipIntro();
  // Straight to a paragraph of the main story, past the intro.
  void goTo(std::int16_t paragraph);

  // The page's button with that label (hotword, item or push button), or nullptr.
  QAbstractButton* button(const std::string& label);
  QAbstractButton* barButton(const char* accessibleName);
  QLineEdit* entryBox();
  // Clicks it with the mouse; the test fails when there is none.
  void click(const std::string& label);
  void clickBar(const char* accessibleName);
  void chooseMenu(const char* text);  // the menu item with that text, '&' included

  // The next Yes/No box gets this answer; a box with no answer queued fails
  // the test and is answered No.
  void queueAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }

  // The page's text as the last complete paint drew it.
  QString text() const { return platform_->pageText(); }
  // The whole window as the screen shows it.
  QImage grab();
  // Saves the window in the build's screenshot folder; the file's path.
  std::string saveScreenshot(const std::string& name);

 private:
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<Reader> reader_;
  std::unique_ptr<MainWindow> window_;
  std::deque<MessageBoxAnswer> answers_;
};

// A test that plays a book in the real window: started, in a scratch
// directory of its own.
class QtBookTest : public testing::Test {
 protected:
  explicit QtBookTest(std::unique_ptr<bookc::CompiledBook> compiled)
      : book(std::move(compiled)), run(book->book()) {}
  void SetUp() override { ASSERT_TRUE(run.start()); }

  ScratchDirectory dir;
  std::unique_ptr<bookc::CompiledBook> book;
  QtReaderRun run;
};

// The cellar walk (tests/fixtures/cellar_walk.book): every kind of choice.
class QtCellarWalk : public QtBookTest {
 protected:
  QtCellarWalk() : QtBookTest(LoadFixture("cellar_walk.book")) {}
};

// Starts the gamebook-reader program in directory, on the offscreen
// platform with SDL's silent driver, its errors forwarded to the test's.
// A preview (--book) without --dir keeps its state under directory/state.
void StartReaderProgram(QProcess& process, const std::string& directory, const QStringList& arguments);

}  // namespace qv::test
