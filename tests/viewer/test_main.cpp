// Widget tests need one QApplication; they run on the offscreen platform, also when the
// test list is read at build time. "--scale=N" runs them on a screen of N device pixels to
// the pixel, where the view's one-sheet-pixel-per-device-pixel rule shows.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstring>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--scale=", 8) == 0) qputenv("QT_SCALE_FACTOR", argv[i] + 8);
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
