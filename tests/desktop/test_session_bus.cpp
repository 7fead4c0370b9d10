#include "desktop/test_session_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace quenvik::test {

namespace {

// A session bus with the usual rules but no service folders, so that calling a name that
// nobody owns fails at once instead of starting the machine's own daemon.
constexpr char kConfig[] =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

TestSessionBus::TestSessionBus() {
  WriteFile(dir_ / "session.conf", kConfig);
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    failure_ = "no pipe";
    return;
  }
  const std::string config = "--config-file=" + (dir_ / "session.conf");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    // Its notes (a root cannot raise its file limit) are no part of a test's output.
    ::dup2(null, STDERR_FILENO);
    ::execlp("dbus-daemon", "dbus-daemon", config.c_str(), "--nofork", "--print-address",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  if (pid_ < 0) {
    ::close(out[0]);
    failure_ = "cannot fork";
    return;
  }
  // The address is the first line dbus-daemon writes.
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
  ::close(out[0]);
  if (address_.empty()) failure_ = "dbus-daemon did not start (is the dbus-daemon package there?)";
}

TestSessionBus::~TestSessionBus() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace quenvik::test
