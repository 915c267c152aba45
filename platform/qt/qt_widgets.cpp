#include "platform/qt/qt_widgets.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qv {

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
