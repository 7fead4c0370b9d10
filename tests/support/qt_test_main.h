// The main of the widget tests: one application object, the offscreen platform unless
// QT_QPA_PLATFORM says otherwise (also when the test list is read at build time), and
// "--scale=N" for a screen of N device pixels to the pixel.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

namespace quenvik::test {

using MakeApplication = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;

// Runs every test inside the application `make` builds (a plain QApplication when empty).
int RunQtTests(int argc, char** argv, const MakeApplication& make = {});

}  // namespace quenvik::test
