// The main window's tests run real widgets in the program's own application object.
#include <clocale>
#include <memory>

#include "app/startup/quenvik_application.h"
#include "support/qt_test_main.h"

int main(int argc, char** argv) {
  return quenvik::test::RunQtTests(argc, argv, [](int& argc, char** argv) {
    auto app = std::make_unique<quenvik::QuenvikApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenvik"));
    // QApplication takes the environment's locale; the argument lists use a point.
    std::setlocale(LC_NUMERIC, "C");
    return app;
  });
}
