// A double click on a button is one click. The first click of a double
// click on a hotword moves the page before it returns, so its second press
// lands on whatever button the new page put there, which the window system
// takes for a click of its own (a new widget, another window); on a button
// that stays (the bar's) it is a second click. The desktop backends ask
// this filter about every press on a button and drop the second press of a
// double click whose first click acted, whichever button it lands on.
#pragma once

#include <cstdint>

namespace qv {

// The platform's double click: the longest time from the first press to the
// second, and how far the second may lie from the first, each way.
struct DoubleClickLimits {
  std::uint32_t milliseconds = 500;
  std::int32_t slopX = 2;
  std::int32_t slopY = 2;
};

class DoubleClickFilter {
 public:
  // A press of the mouse button on a button, at time (milliseconds, the
  // window system's clock, which may wrap) and screen point (x, y). True:
  // the second press of a double click whose first click acted; it must do
  // nothing, and the press after it starts afresh.
  bool dropsPress(std::uint32_t time, std::int32_t x, std::int32_t y, const DoubleClickLimits& limits) {
    bool second = lastActed_ && time - lastTime_ <= limits.milliseconds && Near(x, lastX_, limits.slopX) &&
                  Near(y, lastY_, limits.slopY);
    lastActed_ = false;
    if (second) return true;
    lastTime_ = time;
    lastX_ = x;
    lastY_ = y;
    return false;
  }

  // A button acted (its command went to the reader): the press let through
  // last was the first click of whatever double click may follow.
  void acted() { lastActed_ = true; }

 private:
  static bool Near(std::int32_t a, std::int32_t b, std::int32_t slop) {
    std::int64_t d = static_cast<std::int64_t>(a) - b;
    return d <= slop && -d <= slop;
  }

  bool lastActed_ = false;
  std::uint32_t lastTime_ = 0;
  std::int32_t lastX_ = 0;
  std::int32_t lastY_ = 0;
};

}  // namespace qv
