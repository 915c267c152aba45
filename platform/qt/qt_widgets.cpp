#include "platform/qt/qt_widgets.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qv {

// A focus frame only once the keyboard has moved the focus, as Windows does.
bool ShowsFocus(const QWidget& widget) {
  return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

MainFrame::MainFrame(QtWidgetHost& host) : QWidget(nullptr), host_(host) {}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  host_.frameResized();
}

// The window manager's frame becomes known once it has placed the window.
void MainFrame::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  host_.frameResized();
}

// The close box destroys the window as the menu's Exit does; the host
// decides, Qt does not close it by itself.
void MainFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  host_.closeRequested();
}

void MainFrame::keyPressEvent(QKeyEvent* event) {
  if (!host_.keyDown(event->key())) QWidget::keyPressEvent(event);
}

PageWidget::PageWidget(QtWidgetHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the backing image covers every pixel
  setFocusPolicy(Qt::ClickFocus);
}

void PageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  host_.paintClient(painter, event->rect());
}

void PageWidget::keyPressEvent(QKeyEvent* event) {
  if (!host_.keyDown(event->key())) QWidget::keyPressEvent(event);
}

void PageWidget::wheelEvent(QWheelEvent* event) {
  host_.wheel(event->angleDelta().y());
  event->accept();
}

OwnerDrawButton::OwnerDrawButton(QtWidgetHost& host, QWidget* parent, bool bordered)
    : QAbstractButton(parent), host_(host), bordered_(bordered) {
  setFocusPolicy(Qt::TabFocus);  // reachable from the keyboard, no focus ring after a click
}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  host_.drawItem(*this, painter);
}

// Enter chooses a focused hotword as Space does.
void OwnerDrawButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

BitmapButton::BitmapButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::TabFocus); }

void BitmapButton::setImage(const QImage& image) {
  image_ = image;
  update();
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect r = rect();
  QColor ground = image_.isNull() ? palette().color(QPalette::Button) : QColor(image_.pixel(0, 0));
  painter.fillRect(r, ground);
  bool down = isDown();
  // A one-pixel bevel: light above and left, dark below and right; the other way round when pressed.
  QColor light = down ? ground.darker(160) : ground.lighter(140);
  QColor dark = down ? ground.lighter(140) : ground.darker(160);
  painter.setPen(light);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(dark);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
  if (!image_.isNull()) {
    QPoint at((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    if (down) at += QPoint(1, 1);
    painter.drawImage(at, image_);
  }
  if (ShowsFocus(*this)) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r.adjusted(2, 2, -3, -3));
  }
}

EntryBox::EntryBox(QtWidgetHost& host, QWidget* parent) : QLineEdit(parent), host_(host) {}

// Tab (and Shift+Tab) would move the focus before keyPressEvent sees it;
// in an entry box they confirm the answer.
bool EntryBox::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
  if (host_.entryKey(*this, event->key())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace qv
