// The child controls of the client area: page controls and the bar.
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "platform/qt/key_codes.h"
#include "platform/qt/press_filter.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace qv {

namespace {

// The dynamic property that holds a control's handle on its widget, so that an event that knows
// only the widget can find its entry in controls_.
constexpr char kHandleProperty[] = "qvControl";
constexpr int kNoLimit = 32767;  // EM_LIMITTEXT 0: as much as an edit control takes

// The bar's window texts are not shown; screen readers and tool tips get these.
QString BarButtonName(const QString& windowText) {
  // "Rstrt", for example, becomes "Restart"; a text that is not in the table is returned
  // unchanged.
  static const struct {
    const char* text;
    const char* name;
  } kNames[] = {{"?", "Help"},          {"Rstrt", "Restart"},   {"Info", "Information"},
                {"Rtrn", "Return"},     {"Prev", "Previous"},   {"Next", "Next"}};
  for (const auto& n : kNames)
    if (windowText == QLatin1String(n.text)) return QString::fromLatin1(n.name);
  return windowText;
}

}  // namespace

// An entry whose widget is null counts as missing, so callers can use the widget of any result
// that is not null.
QtPlatform::Control* QtPlatform::findControl(ControlHandle control) {
  auto it = controls_.find(control);
  return it == controls_.end() || it->second.widget == nullptr ? nullptr : &it->second;
}

const QtPlatform::Control* QtPlatform::findControl(ControlHandle control) const {
  auto it = controls_.find(control);
  return it == controls_.end() || it->second.widget == nullptr ? nullptr : &it->second;
}

// A widget that was never given the property yields 0, the value createControl returns on failure.
ControlHandle QtPlatform::handleOf(const QWidget& widget) const {
  return widget.property(kHandleProperty).toInt();
}

QWidget* QtPlatform::control(ControlHandle control) const {
  const Control* c = findControl(control);
  return c != nullptr ? c->widget.data() : nullptr;
}

QWidget* QtPlatform::controlById(std::int32_t id) const {
  for (const auto& [handle, c] : controls_)
    if (c.id == id && c.widget != nullptr) return c.widget;
  return nullptr;
}

// False leaves the key to the box; true comes only from the core's own handler. A key without a
// virtual key code never reaches the core.
bool QtPlatform::entryKey(EntryBox& box, int qtKey) {
  const Control* c = findControl(handleOf(box));
  std::int32_t key = VirtualKeyFor(qtKey);
  if (c == nullptr || key == 0 || !windowExists_ || events_ == nullptr) return false;
  return events_->onEntryKey(c->id, key);
}

void QtPlatform::commandFrom(QWidget& widget) {
  const Control* c = findControl(handleOf(widget));
  if (c == nullptr || !windowExists_ || events_ == nullptr) return;
  // The filter must know of the click before the core acts on it, because the command can put a
  // new button under the mouse for the second press to land on.
  pressFilter_->acted();
  // Do not use c after this call: the command can lead to destroyControl, which erases the entry c
  // points to.
  events_->onCommand(c->id, 0);  // BN_CLICKED
}

ControlHandle QtPlatform::createControl(const ControlSpec& spec) {
  if (client_ == nullptr) return 0;
  QString text = QString::fromLatin1(spec.text != nullptr ? spec.text : "");
  // The low four bits hold one number, compared as a whole, while kBorder, kBitmap and kVisible
  // are tested as separate bits. An edit control is chosen by its class, whatever these bits say.
  std::uint32_t kind = spec.style & 0xF;
  QWidget* widget = nullptr;
  if (spec.cls == ControlClass::Edit) {
    auto* box = new EntryBox(*this, client_);
    box->setAccessibleName(QStringLiteral("Answer"));
    widget = box;
  } else if (kind == style::kOwnerDraw) {
    auto* button = new OwnerDrawButton(*this, client_, (spec.style & style::kBorder) != 0);
    button->setAccessibleName(QStringLiteral("Picture"));  // a label drawn on it replaces this
    // The button is also the connection's context object, so the connection ends with it.
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button] { commandFrom(*button); });
    widget = button;
  } else if (kind == style::kAutoCheckBox) {
    auto* box = new QCheckBox(text, client_);  // ticks and unticks itself
    // Reached with Tab only: a mouse click does not take the keyboard focus away from where it
    // was.
    box->setFocusPolicy(Qt::TabFocus);
    QObject::connect(box, &QAbstractButton::clicked, box, [this, box] { commandFrom(*box); });
    widget = box;
  } else if (spec.style & style::kBitmap) {
    auto* button = new BitmapButton(client_);
    QString name = BarButtonName(text);
    button->setAccessibleName(name);
    button->setToolTip(name);
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button] { commandFrom(*button); });
    widget = button;
  } else {
    auto* button = new QPushButton(client_);
    // The reader's own push buttons are labelled in bold, as Windows' system font is.
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setText(text);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button] { commandFrom(*button); });
    widget = button;
  }
  // Entry boxes are left out, so a double click still reaches them and can select a word.
  if (spec.cls == ControlClass::Button) widget->installEventFilter(pressFilter_.get());
  widget->setGeometry(spec.x, spec.y, spec.width, spec.height);
  // Handles count up instead of being taken over from destroyed controls, so an old handle finds
  // nothing rather than a newer control.
  ControlHandle handle = nextControl_++;
  widget->setProperty(kHandleProperty, handle);
  controls_[handle] = {widget, spec.id};
  if (!creatingWindow_) {
    // The page's controls come first when tabbing, in reading order, then the bar.
    QWidget::setTabOrder(lastPageControl_ != nullptr ? lastPageControl_ : client_, widget);
    // The first page control follows client_, the second follows the first, and so on. Once the
    // last one is destroyed the pointer is null and the next control follows client_ again.
    lastPageControl_ = widget;
  }
  // Qt keeps a child added to a visible parent hidden until it is shown, so this call is needed
  // for visible controls too.
  widget->setVisible((spec.style & style::kVisible) != 0);
  return handle;
}

void QtPlatform::showControl(ControlHandle control, bool show) {
  if (Control* c = findControl(control)) c->widget->setVisible(show);
}

// Qt schedules the repainting of a moved widget itself, so the last argument is not used.
void QtPlatform::moveControl(ControlHandle control, Rect where, bool) {
  if (Control* c = findControl(control)) c->widget->setGeometry(where.left, where.top, where.width(), where.height());
}

// The control may be the one whose click or key led here: it goes once
// that event is done.
void QtPlatform::destroyControl(ControlHandle control) {
  Control* c = findControl(control);
  if (c != nullptr) {
    QWidget* widget = c->widget;
    QWidget* focus = widget->window()->focusWidget();
    // The focus moves before the widget is hidden, since Qt would otherwise pass it on to the next
    // widget in the tab order.
    if (client_ != nullptr && (focus == widget || widget->isAncestorOf(focus))) client_->setFocus();
    // Otherwise createControl would chain the next control to a widget that is about to be
    // deleted.
    if (widget == lastPageControl_) lastPageControl_ = nullptr;
    // deleteLater waits for the event loop, so without this the control would stay on the screen
    // until then.
    widget->hide();
    widget->deleteLater();
  }
  // From here the handle finds nothing, so an event that still reaches the widget before its
  // deletion is dropped by commandFrom or entryKey.
  controls_.erase(control);
}

void QtPlatform::setFocus(ControlHandle control) {
  if (Control* c = findControl(control)) c->widget->setFocus(Qt::OtherFocusReason);
}

void QtPlatform::limitText(ControlHandle control, std::int32_t maxCharacters) {
  Control* c = findControl(control);
  if (auto* box = c != nullptr ? dynamic_cast<QLineEdit*>(c->widget.data()) : nullptr)
    box->setMaxLength(maxCharacters > 0 ? maxCharacters : kNoLimit);
}

std::int32_t QtPlatform::controlText(ControlHandle control, char* buf, std::int32_t max) {
  QByteArray text;
  if (Control* c = findControl(control)) {
    if (auto* box = dynamic_cast<QLineEdit*>(c->widget.data())) text = box->text().toLatin1();
    else if (auto* button = dynamic_cast<QAbstractButton*>(c->widget.data())) text = button->text().toLatin1();
  }
  // The ending zero is not counted in max, so buf needs max + 1 bytes. With "LANTERN" and a max of
  // 4, n is 4, buf gets "LANT" and the zero goes to buf[4]. With a negative max nothing is written
  // and the result is 0.
  std::int32_t n = std::clamp(static_cast<std::int32_t>(text.size()), 0, std::max(max, 0));
  if (n > 0) std::memcpy(buf, text.constData(), static_cast<size_t>(n));
  if (max >= 0) buf[n] = '\0';
  return n;
}

// setChecked does not emit clicked, so a change made by the core does not come back to it as a
// command.
void QtPlatform::setCheck(ControlHandle control, bool checked) {
  Control* c = findControl(control);
  if (auto* box = c != nullptr ? dynamic_cast<QCheckBox*>(c->widget.data()) : nullptr) box->setChecked(checked);
}

bool QtPlatform::isChecked(ControlHandle control) {
  Control* c = findControl(control);
  auto* box = c != nullptr ? dynamic_cast<QCheckBox*>(c->widget.data()) : nullptr;
  return box != nullptr && box->isChecked();
}

// A bar button shows only its bitmap; the core swaps in the disabled image.
void QtPlatform::setButtonImage(ControlHandle control, BitmapHandle bitmap) {
  Control* c = findControl(control);
  auto* button = c != nullptr ? dynamic_cast<BitmapButton*>(c->widget.data()) : nullptr;
  if (button == nullptr) return;
  auto it = bitmaps_.find(bitmap);
  // A handle that is not in bitmaps_ hands the button a null image instead of leaving the call
  // out.
  button->setImage(it == bitmaps_.end() ? QImage() : it->second);
}

void QtPlatform::enableControl(ControlHandle control, bool enabled) {
  if (Control* c = findControl(control)) c->widget->setEnabled(enabled);
}

}  // namespace qv
