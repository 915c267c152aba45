// Painting into the backing image, owner-drawn buttons, the scroll bar and
// scrolling the client area.
#include <QAbstractSlider>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include <climits>
#include <cstdlib>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "platform/scroll_info.h"

namespace qv {

namespace {

QRect ToQRect(Rect r) { return QRect(r.left, r.top, r.width(), r.height()); }

// The image's own pixels of a rectangle given in the widget's pixels.
QRect DevicePixels(const QRect& r, qreal ratio) {
  return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio), qRound(r.height() * ratio));
}

int TextFlags(std::uint32_t flags) {
  int qt = 0;
  if (flags & textflag::kCenter) qt |= Qt::AlignHCenter;
  else if (flags & textflag::kRight) qt |= Qt::AlignRight;
  else qt |= Qt::AlignLeft;
  bool singleLine = (flags & textflag::kSingleLine) != 0;
  if (singleLine) qt |= Qt::TextSingleLine;
  qt |= singleLine && (flags & textflag::kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
  if (!(flags & textflag::kNoPrefix)) qt |= Qt::TextShowMnemonic;  // '&' marks the next letter
  return qt;
}

}  // namespace

void QtPlatform::ensureBacking() {
  if (client_ == nullptr) return;
  qreal ratio = client_->devicePixelRatioF();
  QSize logical = client_->size();
  QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  if (backing_.size() == device && backing_.devicePixelRatio() == ratio) return;
  backing_ = QImage(device, QImage::Format_RGB32);
  backing_.setDevicePixelRatio(ratio);
  backing_.fill(Qt::white);  // the class brush
  invalid_ = QRegion(0, 0, logical.width(), logical.height());
}

void QtPlatform::paintClient(QPainter& painter, const QRect& area) {
  if (backing_.isNull()) {
    painter.fillRect(area, Qt::white);
    return;
  }
  painter.drawImage(area, backing_, DevicePixels(area, backing_.devicePixelRatio()));
}

// As BeginPaint: the marked area is erased and becomes valid, and drawing
// is clipped to it.
Surface QtPlatform::beginPaint() {
  if (client_ == nullptr) return kClientSurface;
  if (paintDepth_++ > 0) return kClientSurface;
  ensureBacking();
  QRect whole(0, 0, client_->width(), client_->height());
  QRegion area = invalid_ & whole;
  invalid_ = QRegion();
  fullPaint_ = area == QRegion(whole);
  pagePainter_ = std::make_unique<QPainter>(&backing_);
  pagePainter_->setClipRegion(area);
  for (const QRect& r : area) pagePainter_->fillRect(r, Qt::white);
  pagePainter_->setPen(Qt::black);
  paintedText_.clear();
  paintedTextY_ = INT_MIN;
  return kClientSurface;
}

void QtPlatform::endPaint(Surface) {
  if (paintDepth_ == 0 || --paintDepth_ > 0) return;
  if (pagePainter_ != nullptr) pagePainter_->end();
  pagePainter_.reset();
  if (client_ == nullptr) return;
  if (fullPaint_ && pageText_ != paintedText_) {
    // Screen readers read the page from here.
    pageText_ = paintedText_;
    client_->setAccessibleDescription(pageText_);
  }
  client_->update();
}

QPainter* QtPlatform::painterFor(Surface surface) const {
  if (surface == kClientSurface) return pagePainter_.get();
  auto it = itemPainters_.find(surface);
  return it == itemPainters_.end() ? nullptr : it->second;
}

void QtPlatform::drawText(Surface surface, FontHandle font, const char* text, std::int32_t n, Rect rect,
                          std::uint32_t flags) {
  QPainter* painter = painterFor(surface);
  if (painter == nullptr || text == nullptr || n <= 0) return;
  QString s = QString::fromLatin1(text, n);
  const Font* f = findFont(font);
  painter->save();
  painter->setFont(f != nullptr ? f->font : QApplication::font());
  painter->setPen(Qt::black);
  painter->setClipRect(ToQRect(rect), Qt::IntersectClip);
  painter->drawText(ToQRect(rect), TextFlags(flags), s);
  painter->restore();

  if (surface == kClientSurface) {
    // Pieces drawn at the same height make one line; a line wrapped after a
    // space goes on the next, any other line ends there.
    if (!paintedText_.isEmpty() && rect.top != paintedTextY_ && !paintedText_.endsWith(QLatin1Char(' ')))
      paintedText_ += QLatin1Char('\n');
    paintedText_ += s;
    paintedTextY_ = rect.top;
  } else if (itemLabel_ != nullptr) {
    *itemLabel_ += s;
  }
}

void QtPlatform::invertRect(Surface surface, Rect rect) {
  QPainter* painter = painterFor(surface);
  if (painter == nullptr) return;
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_Difference);  // white minus each pixel
  painter->fillRect(ToQRect(rect), Qt::white);
  painter->restore();
}

void QtPlatform::drawBitmap(Surface surface, BitmapHandle bitmap, std::int32_t x, std::int32_t y) {
  QPainter* painter = painterFor(surface);
  auto it = bitmaps_.find(bitmap);
  if (painter == nullptr || it == bitmaps_.end()) return;
  painter->drawImage(QPoint(x, y), it->second);
}

// The face of an owner-drawn button: white, a one-pixel frame for a
// bordered one, and what the core draws inside the frame.
void QtPlatform::drawItem(OwnerDrawButton& button, QPainter& painter) {
  ControlHandle handle = handleOf(button);
  const Control* control = findControl(handle);
  if (control == nullptr || !windowExists_ || events_ == nullptr) return;
  QRect all = button.rect();
  painter.fillRect(all, Qt::white);
  QRect inner = all;
  if (button.bordered()) {
    painter.setPen(Qt::black);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    inner = all.adjusted(1, 1, -1, -1);
  }
  painter.save();
  painter.translate(inner.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), inner.size()));
  Surface surface = kItemSurfaceBase + handle;
  QString label;
  itemPainters_[surface] = &painter;
  itemLabel_ = &label;
  events_->onDrawItem(control->id, surface, {0, 0, inner.width(), inner.height()});
  itemPainters_.erase(surface);
  itemLabel_ = nullptr;
  painter.restore();
  if (!label.isEmpty() && button.accessibleName() != label) button.setAccessibleName(label);
  if (ShowsFocus(button)) {
    // Keyboard users see which hotword Space or Enter would choose.
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(inner.adjusted(1, 1, -2, -2));
  }
}

// The bar keeps its position between min and max - page + 1, as on Windows,
// and is disabled rather than hidden when there is nothing to scroll.
void QtPlatform::setScrollInfo(std::uint32_t mask, const ScrollInfo& info, bool) {
  ApplyScrollInfo(scroll_, mask, info);
  applyScrollBar();
}

ScrollInfo QtPlatform::scrollInfo() { return scroll_; }

void QtPlatform::applyScrollBar() {
  if (scrollBar_ == nullptr) return;
  QSignalBlocker quiet(scrollBar_);
  std::int32_t highest = HighestScrollPos(scroll_);
  scrollBar_->setRange(scroll_.min, highest);
  scrollBar_->setPageStep(std::max(scroll_.page, 1));
  scrollBar_->setSingleStep(16);
  scrollBar_->setValue(scroll_.pos);
  scrollBar_->setEnabled(highest > scroll_.min);
}

// The user worked the scroll bar: the core decides where it goes, and the
// bar is put back where the core left it.
void QtPlatform::scrollAction(int action) {
  if (!windowExists_ || events_ == nullptr) return;
  std::int32_t code = -1;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = scrollcode::kLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = scrollcode::kLineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = scrollcode::kPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = scrollcode::kPageDown; break;
    case QAbstractSlider::SliderToMinimum: code = scrollcode::kTop; break;
    case QAbstractSlider::SliderToMaximum: code = scrollcode::kBottom; break;
    case QAbstractSlider::SliderMove: code = scrollcode::kThumbTrack; break;
    default: break;
  }
  if (code < 0) return;
  scroll_.trackPos = scrollBar_->sliderPosition();
  events_->onVScroll(code);
  if (scrollBar_ != nullptr) scrollBar_->setSliderPosition(scroll_.pos);
}

void QtPlatform::wheel(int angleDelta) {
  if (!windowExists_ || events_ == nullptr) return;
  // A notch (120) scrolls by the desktop's wheel lines, each one line step.
  wheelRemainder_ += angleDelta;
  while (std::abs(wheelRemainder_) >= 120) {
    bool up = wheelRemainder_ > 0;
    wheelRemainder_ += up ? -120 : 120;
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i)
      events_->onVScroll(up ? scrollcode::kLineUp : scrollcode::kLineDown);
  }
}

// As ScrollWindowEx with SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE.
void QtPlatform::scrollWindow(std::int32_t dy, Rect area) {
  if (client_ == nullptr || dy == 0) return;
  ensureBacking();
  QRect a = ToQRect(area) & QRect(0, 0, client_->width(), client_->height());
  for (auto& [handle, control] : controls_) {
    QWidget* w = control.widget;
    if (w == nullptr) continue;
    QRect g = w->geometry();
    bool inside = g.left() < area.right && g.left() + g.width() > area.left && g.top() < area.bottom &&
                  g.top() + g.height() > area.top;
    if (inside) w->move(g.x(), g.y() + dy);
  }
  if (a.isEmpty()) return;
  QRect uncovered = a;
  if (std::abs(dy) < a.height()) {
    QRect kept = dy > 0 ? a.adjusted(0, 0, 0, -dy) : a.adjusted(0, -dy, 0, 0);
    QImage moved = backing_.copy(DevicePixels(kept, backing_.devicePixelRatio()));
    QPainter painter(&backing_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(kept.topLeft() + QPoint(0, dy), moved);
    uncovered = dy > 0 ? QRect(a.left(), a.top(), a.width(), dy)
                       : QRect(a.left(), a.top() + a.height() + dy, a.width(), -dy);
  }
  // What was marked inside the area moves with its pixels.
  QRegion marked = (invalid_ & a).translated(0, dy) & a;
  invalid_ = (invalid_ - a) | marked | uncovered;
  client_->update(a);
}

}  // namespace qv
