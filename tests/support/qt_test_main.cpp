/*
 * Sets environment variables Qt reads at construction, builds the application, and keeps it alive
 * while every test runs.
 */
#include "support/qt_test_main.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quenvik::test {

int RunQtTests(int argc, char** argv, const MakeApplication& make) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    // For example "--scale=2" sets QT_SCALE_FACTOR to "2".
    if (std::strncmp(argv[i], "--scale=", 8) == 0) qputenv("QT_SCALE_FACTOR", argv[i] + 8);
  }
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app =
      make ? make(argc, argv) : std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace quenvik::test
