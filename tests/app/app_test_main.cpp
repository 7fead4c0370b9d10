// The main window's tests run real widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include "app/quenvik_application.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  quenvik::QuenvikApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quenvik"));
  // QApplication takes the environment's locale; the argument lists below use a point.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
