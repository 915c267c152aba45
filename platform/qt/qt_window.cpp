// The main window, the message loop, posted messages, timers and message boxes.
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "platform/qt/key_codes.h"
#include "platform/qt/press_filter.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/sdl_sound.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/termination_signals.h"

namespace qv {

namespace {

// Tells the observer of the main thread that it waits in an event loop meanwhile.
class Waiting {
 public:
  explicit Waiting(WaitObserver* observer) : observer_(observer) {
    if (observer_ != nullptr) observer_->serving(true);
  }
  ~Waiting() {
    if (observer_ != nullptr) observer_->serving(false);
  }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  WaitObserver* observer_;
};

// What the window manager's frame adds around the window, once it is known.
QMargins FrameMargins(const QWidget& frame) {
  const QWindow* window = frame.windowHandle();
  return window != nullptr ? window->frameMargins() : QMargins();
}

}  // namespace

QtPlatform::QtPlatform(const Book& book, QtOptions options)
    : book_(book), options_(std::move(options)), poster_(std::make_unique<QObject>()),
      pressFilter_(std::make_unique<PressFilter>()), sound_(std::make_unique<SdlSound>()) {
  // The reader ends when its window is destroyed, not when Qt sees no window.
  QApplication::setQuitOnLastWindowClosed(false);
  files_.injectFault(options_.stateFault);
}

QtPlatform::~QtPlatform() {
  delete frame_.data();  // its widgets call back into this object
  timers_.clear();       // the timers belong to poster_
}

void QtPlatform::createMainWindow(const MainWindowSpec& spec, WindowEvents& events) {
  spec_ = spec;
  events_ = &events;

  frame_ = new MainFrame(*this);
  frame_->setObjectName(QString::fromLatin1(spec.className));
  // A caption, the system menu, minimise and close: no maximise box and no sizing border.
  frame_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  frame_->setWindowTitle(QString::fromLatin1(spec.caption));
  frame_->setWindowIcon(QIcon(QStringLiteral(":/icon/%1.png").arg(spec.iconId)));

  menuBar_ = new QMenuBar(frame_);
  menuBar_->setNativeMenuBar(false);  // inside the window, as on Windows
  QMenu* menu = menuBar_->addMenu(QString::fromLatin1(spec.menuTitle));
  for (std::int32_t i = 0; i < spec.menuCount; ++i) {
    std::int32_t id = spec.menu[i].id;
    QAction* action = menu->addAction(QString::fromLatin1(spec.menu[i].text));
    QObject::connect(action, &QAction::triggered, poster_.get(), [this, id] {
      if (windowExists_ && events_ != nullptr) events_->onCommand(id, 0);
    });
  }

  client_ = new PageWidget(*this, frame_);
  client_->setAccessibleName(QStringLiteral("Page"));
  scrollBar_ = new QScrollBar(Qt::Vertical, frame_);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->setAccessibleName(QStringLiteral("Scroll the page"));
  QObject::connect(scrollBar_, &QScrollBar::actionTriggered, poster_.get(),
                   [this](int action) { scrollAction(action); });
  applyScrollBar();

  resizing_ = true;
  frame_->setFixedSize(spec.width, spec.height);
  frame_->move(spec.x, spec.y);
  resizing_ = false;
  layoutFrame();
  windowExists_ = true;
  if (waitObserver_ != nullptr) waitObserver_->serving(true);  // the message loop follows
  lastClient_ = clientSize();

  instance_ = std::make_unique<SingleInstance>();
  instance_->listen(spec.className, [this] { raiseRequested(); });

  creatingWindow_ = true;
  events.onCreate();
  creatingWindow_ = false;
}

// Windows keeps the menu and the scroll bar outside the client area.
void QtPlatform::layoutFrame() {
  if (frame_ == nullptr) return;
  int width = frame_->width();
  int height = frame_->height();
  int menuHeight = menuBar_->sizeHint().height();
  int barWidth = scrollBar_->sizeHint().width();
  menuBar_->setGeometry(0, 0, width, menuHeight);
  client_->setGeometry(0, menuHeight, std::max(0, width - barWidth), std::max(0, height - menuHeight));
  scrollBar_->setGeometry(width - barWidth, menuHeight, barWidth, std::max(0, height - menuHeight));
}

Size QtPlatform::clientSize() {
  if (client_ == nullptr) return {};
  return {client_->width(), client_->height()};
}

void QtPlatform::showMainWindow() {
  if (!windowExists_) return;
  frame_->show();
  client_->setFocus();  // the page takes the keys until a control is chosen
  Size client = clientSize();
  lastClient_ = client;
  events_->onSize(client.cx, client.cy);
  invalidate();
  updateWindow();
}

void QtPlatform::setFrameSize(int width, int height) {
  resizing_ = true;
  frame_->setFixedSize(std::max(width, 1), std::max(height, 1));
  resizing_ = false;
}

void QtPlatform::frameResized() {
  if (!windowExists_ || resizing_) return;
  QMargins margins = FrameMargins(*frame_);
  int marginWidth = margins.left() + margins.right();
  int marginHeight = margins.top() + margins.bottom();
  if (!frameMarginsTaken_ && !margins.isNull()) {
    // The window's size is its outer size, frame included, as on Windows.
    frameMarginsTaken_ = true;
    setFrameSize(spec_.width - marginWidth, spec_.height - marginHeight);
  } else if (frame_->size() != frame_->minimumSize()) {
    // Sized anyway (by the window manager): the sizing limits hold.
    QPoint at = frame_->frameGeometry().topLeft();
    Rect proposed{at.x(), at.y(), at.x() + frame_->width() + marginWidth, at.y() + frame_->height() + marginHeight};
    events_->onSizing(proposed);
    setFrameSize(proposed.width() - marginWidth, proposed.height() - marginHeight);
  }
  layoutFrame();
  Size client = clientSize();
  if (client.cx == lastClient_.cx && client.cy == lastClient_.cy) return;
  lastClient_ = client;
  events_->onSize(client.cx, client.cy);
  invalidate();
  updateWindow();
}

void QtPlatform::windowManagerResize(std::int32_t width, std::int32_t height) {
  if (!windowExists_) return;
  resizing_ = true;
  frame_->setMinimumSize(0, 0);
  frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QMargins margins = FrameMargins(*frame_);
  frame_->resize(width - margins.left() - margins.right(), height - margins.top() - margins.bottom());
  resizing_ = false;
  frameResized();
}

std::int32_t QtPlatform::runMessageLoop() {
  if (quitPosted_) return quitCode_;
  QEventLoop loop;
  loop_ = &loop;
  {
    Waiting waiting(waitObserver_);
    loop.exec();
  }
  loop_ = nullptr;
  if (waitObserver_ != nullptr) waitObserver_->loopEnded();
  return quitCode_;
}

void QtPlatform::postQuit(std::int32_t code) {
  quitPosted_ = true;
  quitCode_ = code;
  if (loop_ != nullptr) loop_->exit(code);
}

void QtPlatform::deliver(WindowMessage message, std::int32_t a) {
  if (!windowExists_ || events_ == nullptr || DeliverToEvents(*events_, message, a)) return;
  destroyWindow();  // Close
}

void QtPlatform::sendMessage(WindowMessage message, std::int32_t a) { deliver(message, a); }

void QtPlatform::postMessage(WindowMessage message, std::int32_t a) {
  QMetaObject::invokeMethod(poster_.get(), [this, message, a] { deliver(message, a); }, Qt::QueuedConnection);
}

void QtPlatform::closeWindow() { destroyWindow(); }
void QtPlatform::closeRequested() { destroyWindow(); }

// As DestroyWindow: the window's timers go with it, the core hears
// onDestroy, and the widgets are deleted once the event that led here is done.
void QtPlatform::destroyWindow() {
  if (activeBox_ != nullptr) activeBox_->reject();  // a box left open answers No (or OK)
  if (!windowExists_) return;
  windowExists_ = false;
  if (waitObserver_ != nullptr) waitObserver_->serving(false);
  for (auto& [id, timer] : timers_) timer->stop();
  if (events_ != nullptr) events_->onDestroy();
  controls_.clear();
  lastPageControl_ = nullptr;
  frame_->hide();
  frame_->deleteLater();
  client_ = nullptr;
  scrollBar_ = nullptr;
  menuBar_ = nullptr;
}

void QtPlatform::raiseRequested() {
  if (!windowExists_) return;
  frame_->showNormal();
  frame_->raise();
  frame_->activateWindow();
  invalidate();
  updateWindow();
}

bool QtPlatform::keyDown(int qtKey) {
  std::int32_t key = VirtualKeyFor(qtKey);
  if (key == 0 || !windowExists_ || events_ == nullptr) return false;
  return events_->onKeyDown(key);
}

void QtPlatform::invalidate() {
  if (client_ != nullptr) invalid_ = QRegion(0, 0, client_->width(), client_->height());
}

void QtPlatform::updateWindow() {
  if (!windowExists_ || events_ == nullptr || invalid_.isEmpty()) return;
  events_->onPaint();
}

MessageBoxAnswer QtPlatform::messageBox(const char* text, const char* caption, MessageBoxStyle style,
                                        bool ownedByMainWindow) {
  MessageRecord record;
  record.text = text;
  record.caption = caption != nullptr ? caption : kDefaultMessageCaption;
  record.style = style;
  record.ownedByMainWindow = ownedByMainWindow;
  messages_.push_back(record);
  if (messageBoxHook_) return messageBoxHook_(record);

  QMessageBox box(ownedByMainWindow && windowExists_ ? frame_.data() : nullptr);
  box.setWindowTitle(QString::fromLatin1(record.caption));
  box.setTextFormat(Qt::PlainText);  // the book's text is never read as markup
  box.setText(QString::fromLatin1(text));
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowModality(Qt::ApplicationModal);
  if (style == MessageBoxStyle::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  activeBox_ = &box;
  int answer = 0;
  {
    Waiting waiting(waitObserver_);
    answer = box.exec();
  }
  activeBox_ = nullptr;
  if (style == MessageBoxStyle::Ok) return MessageBoxAnswer::Ok;
  return answer == QMessageBox::Yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

std::uint32_t QtPlatform::lastError() { return 0; }  // nothing here fails with a code of its own

// One QTimer per id, repeating until killed, as SetTimer. A killed timer is
// kept for the next SetTimer of its id: it may be killed from its own timeout.
void QtPlatform::setTimer(std::int32_t id, std::int32_t milliseconds) {
  if (!windowExists_) return;
  QTimer*& timer = timers_[id];
  if (timer == nullptr) {
    timer = new QTimer(poster_.get());
    QObject::connect(timer, &QTimer::timeout, poster_.get(), [this, id] {
      if (windowExists_ && events_ != nullptr) events_->onTimer(id);
    });
  }
  timer->start(std::max(milliseconds, 0));
}

void QtPlatform::killTimer(std::int32_t id) {
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

bool QtPlatform::timerRunning(std::int32_t id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

bool QtPlatform::fireTimer(std::int32_t id) {
  if (!timerRunning(id) || !windowExists_) return false;
  events_->onTimer(id);
  return true;
}

QWidget* QtPlatform::mainWindow() const { return frame_.data(); }
QWidget* QtPlatform::clientArea() const { return client_; }
QScrollBar* QtPlatform::scrollBar() const { return scrollBar_; }
QMenuBar* QtPlatform::menuBar() const { return menuBar_; }

}  // namespace qv
