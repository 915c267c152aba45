// What the backend's widgets ask of the backend: each Qt event they get
// that the reader handles goes through here.
#pragma once

class QPainter;
class QRect;
class QWidget;

namespace qv {

class EntryBox;
class OwnerDrawButton;

class QtWidgetHost {
 public:
  virtual ~QtWidgetHost() = default;
  // The client area's paint event: copy the backing image.
  virtual void paintClient(QPainter& painter, const QRect& area) = 0;
  // A key the main window gets; false: not the reader's, pass it on.
  virtual bool keyDown(int qtKey) = 0;
  virtual void wheel(int angleDelta) = 0;
  virtual void frameResized() = 0;
  virtual void closeRequested() = 0;
  virtual void drawItem(OwnerDrawButton& button, QPainter& painter) = 0;
  // A key pressed in an entry box; true: consumed, the box must not see it.
  virtual bool entryKey(EntryBox& box, int qtKey) = 0;
  // A button or check box was clicked.
  virtual void commandFrom(QWidget& control) = 0;
  // The user moved the scroll bar (a QAbstractSlider::SliderAction).
  virtual void scrollAction(int action) = 0;
  // A second copy asked this one to come to the front.
  virtual void raiseRequested() = 0;
};

}  // namespace qv
