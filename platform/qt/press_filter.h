// Drops the second press of a double click on a button whose first click
// acted (platform/double_click.h). One filter watches every button of the
// window, so that the second press is dropped whichever button it finds.
#pragma once

#include <QObject>

#include "platform/double_click.h"

class QEvent;

namespace qv {

class PressFilter final : public QObject {
 public:
  // A watched button's command went to the reader.
  void acted() { filter_.acted(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DoubleClickFilter filter_;
};

}  // namespace qv
