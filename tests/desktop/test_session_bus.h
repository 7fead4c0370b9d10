// A D-Bus session bus of the tests' own: a dbus-daemon that starts no services (none of the
// machine's notification daemons or file managers answers on it), ended with the object.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/temp_dir.h"

namespace quenvik::test {

class TestSessionBus {
 public:
  TestSessionBus();
  ~TestSessionBus();
  TestSessionBus(const TestSessionBus&) = delete;
  TestSessionBus& operator=(const TestSessionBus&) = delete;

  // The bus's address; empty when dbus-daemon could not be started (why: Failure()).
  const std::string& Address() const { return address_; }
  const std::string& Failure() const { return failure_; }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  std::string address_;
  std::string failure_;
};

}  // namespace quenvik::test
