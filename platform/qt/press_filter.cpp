#include "platform/qt/press_filter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace qv {

namespace {

DoubleClickLimits QtLimits() {
  const QStyleHints* hints = QGuiApplication::styleHints();
  DoubleClickLimits limits;
  limits.milliseconds = static_cast<std::uint32_t>(hints->mouseDoubleClickInterval());
  limits.slopX = limits.slopY = hints->mouseDoubleClickDistance();
  return limits;
}

}  // namespace

// Qt reports the second press of a double click as a double click only,
// to the widget under the mouse: the button the new page put there, or the
// same bar button.
bool PressFilter::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
    return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return QObject::eventFilter(watched, event);
  QPoint at = mouse->globalPosition().toPoint();
  if (!filter_.dropsPress(static_cast<std::uint32_t>(mouse->timestamp()), at.x(), at.y(), QtLimits()))
    return QObject::eventFilter(watched, event);
  event->accept();
  return true;
}

}  // namespace qv
