#include "app/run/child_exit_watcher.h"

#include <QSocketNotifier>
#include <QTimer>

#include "engine/process_start.h"

namespace quenvik {

ChildExitWatcher::ChildExitWatcher(pid_t pid, ChildPollIntervals poll, QObject* parent)
    : QObject(parent), pid_(pid), pidFd_(OpenPidFd(pid)) {
  // The pid descriptor becomes readable when the child ends.
  if (pidFd_) {
    notifier_ = new QSocketNotifier(pidFd_.Get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Check(); });
  }
  poll_ = new QTimer(this);
  connect(poll_, &QTimer::timeout, this, [this] { Check(); });
  poll_->start(pidFd_ ? poll.withPidFdMs : poll.withoutPidFdMs);
}

void ChildExitWatcher::Check() {
  int status = -1;
  if (done_ || !ReapIfEnded(pid_, status)) return;
  done_ = true;
  // A slot may run an event loop (a message box): nothing here wakes again meanwhile.
  if (notifier_ != nullptr) notifier_->setEnabled(false);
  poll_->stop();
  emit Ended(status);
}

}  // namespace quenvik
