// The desktop reader's tests run in one QApplication on Qt's offscreen
// platform, with SDL's silent audio driver, unless the environment says otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/embedded_media.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  qv::InitEmbeddedMedia();
  return RUN_ALL_TESTS();
}
