// The backend's own widgets: the top-level frame, the client area, the
// owner-drawn button and the entry box. Each hands what it gets to the host.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include "platform/qt/qt_host.h"

namespace qv {

// Whether a widget draws its focus frame: it has the focus, and the
// keyboard moved it there.
bool ShowsFocus(const QWidget& widget);

// The top-level window: menu bar, client area and scroll bar, placed by
// the host as Windows places them (the bar is not part of the client area).
class MainFrame final : public QWidget {
 public:
  explicit MainFrame(QtWidgetHost& host);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWidgetHost& host_;
};

// The client area: the parent of every page control and of the bar. Its
// paint only copies the page the core painted into the backing image.
class PageWidget final : public QWidget {
 public:
  PageWidget(QtWidgetHost& host, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QtWidgetHost& host_;
};

// A hotword, item or picture button: the core draws its face.
class OwnerDrawButton final : public QAbstractButton {
 public:
  OwnerDrawButton(QtWidgetHost& host, QWidget* parent, bool bordered);
  bool bordered() const { return bordered_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWidgetHost& host_;
  bool bordered_;
};

// A bar button: a raised face of its image's ground colour with the image
// in the middle, as Windows draws a push button showing a bitmap. The image
// is shown as it is in every state: the core gives a disabled button its
// own disabled image.
class BitmapButton final : public QAbstractButton {
 public:
  explicit BitmapButton(QWidget* parent);
  void setImage(const QImage& image);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// A page's entry box: the core sees each key first, Tab included.
class EntryBox final : public QLineEdit {
 public:
  EntryBox(QtWidgetHost& host, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWidgetHost& host_;
};

}  // namespace qv
