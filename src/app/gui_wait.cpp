#include "app/gui_wait.h"

#include <QEventLoop>
#include <QObject>

#include "app/child_exit_watcher.h"
#include "engine/process_start.h"

namespace quenvik {

namespace {

// The window waits on the child, so its end is looked for often even without a descriptor.
constexpr ChildPollIntervals kWaitPoll{250, 10};

}  // namespace

int WaitRepainting(pid_t pid) {
  int status = -1;
  if (ReapIfEnded(pid, status)) return status;
  {
    QEventLoop loop;
    ChildExitWatcher watcher(pid, kWaitPoll);
    bool done = false;
    QObject::connect(&watcher, &ChildExitWatcher::Ended, &loop, [&](int waitStatus) {
      status = waitStatus;
      done = true;
      loop.quit();
    });
    watcher.Check();
    if (done) return status;
    loop.exec();
    if (done) return status;
  }
  // The loop came back early: once the application has been told to quit, every nested
  // loop returns at once. The child must still be reaped before the run goes on.
  return WaitForExit(pid);
}

}  // namespace quenvik
