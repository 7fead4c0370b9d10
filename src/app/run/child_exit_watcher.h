// Hearing from the event loop that a child process has ended.
#pragma once

#include <sys/types.h>

#include <QObject>

#include "base/unique_fd.h"

class QSocketNotifier;
class QTimer;

namespace quenvik {

// How often a timer looks for the child's end, in milliseconds: often where the kernel gives
// no pid descriptor, and seldom, as a safety net only, where the descriptor wakes the watcher.
struct ChildPollIntervals {
  int withPidFdMs;
  int withoutPidFdMs;
};

// Watches child `pid` while the event loop runs: reaps it when it ends, then emits Ended
// once. The watcher does not delete itself (a slot of Ended may, with deleteLater()).
// Destroyed before the child ended, it has reaped nothing and emits nothing.
class ChildExitWatcher final : public QObject {
  Q_OBJECT
 public:
  ChildExitWatcher(pid_t pid, ChildPollIntervals poll, QObject* parent = nullptr);

  // Reaps the child when it has ended and emits Ended; nothing before that or once emitted.
  // Runs by itself from the event loop; call it to look at once.
  void Check();

 signals:
  // The child's wait status, or -1 when there was none to be had.
  void Ended(int waitStatus);

 private:
  pid_t pid_;
  UniqueFd pidFd_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* poll_ = nullptr;
  bool done_ = false;
};

}  // namespace quenvik
