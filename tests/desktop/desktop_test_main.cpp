// The desktop tests' main: one session bus of their own for the whole program, named in
// DBUS_SESSION_BUS_ADDRESS before the application starts, so that the program's own calls to
// the session bus reach it.
#include <stdlib.h>

#include "desktop/desktop_fixture.h"
#include "support/qt_test_main.h"

namespace quenvik::test {

const TestSessionBus& SharedBus() {
  static TestSessionBus bus;
  return bus;
}

}  // namespace quenvik::test

int main(int argc, char** argv) {
  const quenvik::test::TestSessionBus& bus = quenvik::test::SharedBus();
  if (!bus.Address().empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  return quenvik::test::RunQtTests(argc, argv);
}
