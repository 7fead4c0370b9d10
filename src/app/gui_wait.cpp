#include "app/gui_wait.h"

#include <unistd.h>

#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <memory>

#include "base/unique_fd.h"
#include "engine/process_start.h"

namespace quenvik {

int WaitRepainting(pid_t pid) {
  int status = -1;
  if (ReapIfEnded(pid, status)) return status;
  {
    QEventLoop loop;
    // The pid descriptor becomes readable when the child ends; where the kernel has none,
    // a short timer looks instead.
    const UniqueFd pidFd(OpenPidFd(pid));
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer poll;
    poll.setInterval(pidFd.Get() >= 0 ? 250 : 10);
    bool done = false;
    auto check = [&] {
      if (!done && ReapIfEnded(pid, status)) {
        done = true;
        loop.quit();
      }
    };
    if (pidFd.Get() >= 0) {
      notifier = std::make_unique<QSocketNotifier>(pidFd.Get(), QSocketNotifier::Read);
      QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, check);
    }
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start();
    check();
    if (done) return status;
    loop.exec();
    if (done) return status;
  }
  // The loop came back early: once the application has been told to quit, every nested
  // loop returns at once. The child must still be reaped before the run goes on.
  return WaitForExit(pid);
}

}  // namespace quenvik
