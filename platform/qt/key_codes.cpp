/*
 * Turns a Qt key code into the virtual key number the core handles, by range for letters and
 * digits and by a switch for the rest. QtPlatform::entryKey translates keys this way and leaves a
 * key that gives 0 to the entry box.
 */
#include "platform/qt/key_codes.h"

#include <Qt>

#include "platform/platform.h"

namespace qv {

std::int32_t VirtualKeyFor(int qtKey) {
  // Letters and digits have the same codes in both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::kTab;  // Shift+Tab is VK_TAB with Shift on Windows
    // Qt tells the main Enter key from the keypad's; here both give one code.
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
  }
}

}  // namespace qv
