#include "app/gui_wait.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <memory>

#include "engine/unique_fd.h"

namespace quenvik {

namespace {

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

// True once the child has ended and been reaped (or cannot be waited for at all).
bool Reaped(pid_t pid) {
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r == 0) return false;
    if (errno == EINTR) continue;
    return true;  // ECHILD: nothing left to wait for
  }
}

}  // namespace

void WaitRepainting(pid_t pid) {
  if (Reaped(pid)) return;
  QEventLoop loop;
  // The pid descriptor becomes readable when the child ends; where the kernel has none,
  // a short timer looks instead.
  const UniqueFd pidFd(OpenPidFd(pid));
  std::unique_ptr<QSocketNotifier> notifier;
  QTimer poll;
  poll.setInterval(pidFd.Get() >= 0 ? 250 : 10);
  auto check = [&] {
    if (Reaped(pid)) loop.quit();
  };
  if (pidFd.Get() >= 0) {
    notifier = std::make_unique<QSocketNotifier>(pidFd.Get(), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, check);
  }
  QObject::connect(&poll, &QTimer::timeout, &loop, check);
  poll.start();
  if (Reaped(pid)) return;
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quenvik
