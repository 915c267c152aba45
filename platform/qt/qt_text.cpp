// The screen, the page fonts and text measurement.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>

#include <algorithm>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace qv {

namespace {

// The stand-in for ANSI_VAR_FONT: what Qt's "Sans Serif" resolves to on
// Debian, proportional, with regular and bold faces (docs/qt.md).
constexpr char kPageFace[] = "DejaVu Sans";

Size Measure(const QFontMetrics& metrics, const QString& s) { return {metrics.horizontalAdvance(s), metrics.height()}; }

}  // namespace

std::int32_t QtPlatform::screenHeight() {
  if (options_.screenHeight) return *options_.screenHeight;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().height() : 768;
}

std::int32_t QtPlatform::logPixelsY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

FontHandle QtPlatform::createFont(std::int32_t weight, std::int32_t height) {
  QFont font{QString::fromLatin1(kPageFace)};
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  // A family without a face of the weight asked may match a lighter one
  // (DejaVu Sans has ExtraLight, 200, for 300), too faint to read on screen
  // at the page's sizes: take the regular face then, as Windows drew its
  // stock font, which had no light face either.
  QFontInfo resolved(font);
  if (QFontDatabase::weight(resolved.family(), resolved.styleName()) < weight && weight <= QFont::Normal)
    font.setWeight(QFont::Normal);
  if (height < 0) {
    font.setPixelSize(-height);  // the character height: Qt's pixel size is the em
  } else if (height > 0) {
    // A cell height: the em that gives a line of that height.
    font.setPixelSize(height);
    int cell = QFontMetrics(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, height * height / cell));
  } else {
    font.setPointSizeF(QApplication::font().pointSizeF());
  }
  FontHandle handle = nextFont_++;
  fonts_.emplace(handle, Font{font, QFontMetrics(font)});
  return handle;
}

void QtPlatform::deleteFont(FontHandle font) { fonts_.erase(font); }

const QtPlatform::Font* QtPlatform::findFont(FontHandle font) const {
  auto it = fonts_.find(font);
  return it == fonts_.end() ? nullptr : &it->second;
}

TextMetrics QtPlatform::defaultFontMetrics() {
  QFontMetrics metrics(client_ != nullptr ? client_->font() : QApplication::font());
  return {metrics.height(), metrics.averageCharWidth()};
}

Size QtPlatform::measureText(FontHandle font, const char* text, std::int32_t n) {
  QString s = QString::fromLatin1(text, std::max(n, 0));
  if (const Font* f = findFont(font)) return Measure(f->metrics, s);
  return Measure(QFontMetrics(QApplication::font()), s);
}

}  // namespace qv
