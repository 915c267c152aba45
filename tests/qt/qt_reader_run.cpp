/*
 * Drives one whole reader inside the test process. A run builds the Qt platform from a book, the
 * reader on that platform and the main window on the reader, then plays it by firing timers,
 * clicking widgets and triggering menu items. Lookups go from the control handles kept in the
 * reader's page and bar, through the platform, to the live Qt widgets. Actions settle the event
 * loop before they return, so a test can check the outcome on its next line. Message boxes never
 * wait for a person: a hook answers them from a queue.
 */
#include "tests/qt/qt_reader_run.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWidget>

#include "page/page.h"
#include "shell/commands.h"
#include "shell/navigation.h"

namespace qv::test {

QtOptions FixtureQtOptions() {
  QtOptions options;
  options.mediaDir = QV_FIXTURE_DIR;
  options.screenHeight = 768;
  options.tickCount = 0;
  return options;
}

QtOptions CarriedQtOptions(std::int32_t screenHeight) {
  QtOptions options;
  options.screenHeight = screenHeight;
  return options;
}

// The members are built in their declared order, because the reader refers to the platform and the
// window to the reader; they are destroyed in reverse. The hook captures this, so the object must
// stay where it was built.
QtReaderRun::QtReaderRun(const Book& book, QtOptions options)
    : platform_(std::make_unique<QtPlatform>(book, std::move(options))),
      reader_(std::make_unique<Reader>(book, *platform_)),
      window_(std::make_unique<MainWindow>(*reader_)) {
  platform_->setMessageBoxHook([this](const MessageRecord& box) {
    // An Ok box takes nothing from the queue, so queued answers meet only the other boxes, in the
    // order they were queued.
    if (box.style == MessageBoxStyle::Ok) return MessageBoxAnswer::Ok;
    if (answers_.empty()) {
      ADD_FAILURE() << "a Yes/No box \"" << box.text << "\" appeared and no answer was queued";
      return MessageBoxAnswer::No;
    }
    MessageBoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

// The members outlive this body, so events posted by the closing window still find the platform,
// reader and window alive.
QtReaderRun::~QtReaderRun() {
  platform_->closeWindow();
  settle();
}

bool QtReaderRun::start() {
  bool started = StartReader(*reader_, *window_);
  settle();
  return started;
}

// The window must be closed first, or the message loop would have no quit waiting and would block.
// A failed save turns the loop's own exit code into 1.
std::int32_t QtReaderRun::stop() {
  platform_->closeWindow();
  std::int32_t code = platform_->runMessageLoop();  // the quit is posted: it returns at once
  bool saved = StopReader(*reader_);
  settle();
  return saved ? code : 1;
}

// Deferred deletions are sent explicitly because processEvents alone leaves them pending when no
// event loop is running. Work posted by a deletion in one round is picked up in the next.
void QtReaderRun::settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The timers are fired by hand, so nothing waits for real time. A failed ASSERT leaves only this
// function; the calling test goes on.
void QtReaderRun::skipIntro() {
  ASSERT_TRUE(platform_->fireTimer(kIntroTimer)) << "no presents page";
  ASSERT_TRUE(platform_->fireTimer(kIntroTimer)) << "no title page";
  settle();
}

void QtReaderRun::goTo(std::int16_t paragraph) {
  reader_->nav.builtInPage = 0;
  GoToParagraph(*reader_, paragraph, NavigationMode::MainStory);
  settle();
}

// The label may match either the page's own record or the text the widget shows. The first match
// wins, and a handle whose control is not a button is passed over.
QAbstractButton* QtReaderRun::button(const std::string& label) {
  const Page& page = reader_->page;
  for (std::int16_t i = 0; i < page.buttonCount; ++i) {
    auto* b = qobject_cast<QAbstractButton*>(platform_->control(page.buttons[i].control));
    if (b != nullptr && (label == page.buttons[i].label || QString::fromStdString(label) == b->text())) return b;
  }
  return nullptr;
}

QAbstractButton* QtReaderRun::barButton(const char* accessibleName) {
  for (ControlHandle handle : reader_->bar.buttons) {
    auto* b = qobject_cast<QAbstractButton*>(platform_->control(handle));
    if (b != nullptr && b->accessibleName() == QLatin1String(accessibleName)) return b;
  }
  return nullptr;
}

QLineEdit* QtReaderRun::entryBox() {
  const Page& page = reader_->page;
  return page.entryCount > 0 ? qobject_cast<QLineEdit*>(platform_->control(page.entries[0].control)) : nullptr;
}

void QtReaderRun::click(const std::string& label) {
  QAbstractButton* b = button(label);
  ASSERT_NE(b, nullptr) << "no button \"" << label << "\" on the page: " << text().toStdString();
  // A button scrolled out of the text area still exists but is hidden, so finding it is not
  // enough.
  ASSERT_TRUE(b->isVisible()) << "the button \"" << label << "\" is not shown";
  QTest::mouseClick(b, Qt::LeftButton);
  settle();
}

void QtReaderRun::clickBar(const char* accessibleName) {
  QAbstractButton* b = barButton(accessibleName);
  ASSERT_NE(b, nullptr) << "no bar button " << accessibleName;
  QTest::mouseClick(b, Qt::LeftButton);
  settle();
}

// Only items directly under a top-level menu are searched, and the first match is triggered
// without opening the menu.
void QtReaderRun::chooseMenu(const char* text) {
  QMenuBar* bar = platform_->menuBar();
  ASSERT_NE(bar, nullptr);
  for (QAction* top : bar->actions()) {
    if (top->menu() == nullptr) continue;
    for (QAction* item : top->menu()->actions()) {
      if (item->text() == QLatin1String(text)) {
        item->trigger();
        settle();
        return;
      }
    }
  }
  ADD_FAILURE() << "no menu item " << text;
}

QImage QtReaderRun::grab() {
  settle();
  QWidget* window = platform_->mainWindow();
  return window != nullptr ? window->grab().toImage() : QImage();
}

std::string QtReaderRun::saveScreenshot(const std::string& name) {
  QDir().mkpath(QStringLiteral(QV_SCREENSHOT_DIR));
  std::string path = std::string(QV_SCREENSHOT_DIR) + "/" + name + ".png";
  // Without a main window grab() gives a null image, whose save returns false, so the test fails
  // here but still gets the path.
  EXPECT_TRUE(grab().save(QString::fromStdString(path))) << "cannot save " << path;
  return path;
}

// Only the child's environment is changed, and it must be set before start(). That call does not
// wait for the program, so the caller has to.
void StartReaderProgram(QProcess& process, const std::string& directory, const QStringList& arguments) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  // A preview without --dir keeps its state under here, not in the home.
  env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(directory + "/state"));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(directory));
  process.start(QStringLiteral(QV_READER_PROGRAM), arguments);
}

}  // namespace qv::test
