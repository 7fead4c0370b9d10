#include "app/tool_queue.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "base/unique_fd.h"
#include "engine/error_capture.h"
#include "engine/process_start.h"

namespace quenvik {

namespace {

// Watches one running child: reaps it when it ends, reads what it wrote to standard
// error, then tells `ended` and goes.
class ChildWatcher final : public QObject {
 public:
  ChildWatcher(pid_t pid, UniqueFd errors, std::function<void(int, const std::string&)> ended,
               QObject* parent)
      : QObject(parent),
        pid_(pid),
        pidFd_(OpenPidFd(pid)),
        errors_(std::move(errors)),
        ended_(std::move(ended)) {
    if (pidFd_) {
      notifier_ = new QSocketNotifier(pidFd_.Get(), QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, [this] { Check(); });
    }
    // Without a pid descriptor, a timer looks; with one, it is a safety net only.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { Check(); });
    poll->start(pidFd_ ? 1000 : 50);
  }

 private:
  void Check() {
    int status = 0;
    if (done_ || !ReapIfEnded(pid_, status)) return;
    done_ = true;
    if (notifier_ != nullptr) notifier_->setEnabled(false);
    deleteLater();
    ended_(status, ReadErrorCapture(errors_.Get()));
  }

  pid_t pid_;
  UniqueFd pidFd_;
  UniqueFd errors_;
  std::function<void(int, const std::string&)> ended_;
  QSocketNotifier* notifier_ = nullptr;
  bool done_ = false;
};

}  // namespace

TToolQueue::TToolQueue(int bound, QObject* parent) : QObject(parent), bound_(std::max(1, bound)) {}

TToolQueue::~TToolQueue() = default;

int TToolQueue::DefaultBound() {
  const unsigned cores = std::thread::hardware_concurrency();
  return 2 * static_cast<int>(cores == 0 ? 1 : cores);
}

void TToolQueue::Push(QueuedTool tool) {
  waiting_.push_back(std::move(tool));
  StartWhatFits();
  emit Changed();
}

void TToolQueue::Stop() {
  std::deque<QueuedTool> dropped;
  dropped.swap(waiting_);
  for (QueuedTool& tool : dropped) {
    if (tool.dropped) tool.dropped();
  }
  emit Changed();
}

void TToolQueue::StartWhatFits() {
  // A failure's message box runs events, and with them other ends: start from one place.
  if (starting_) return;
  starting_ = true;
  while (running_ < bound_ && !waiting_.empty()) {
    QueuedTool tool = std::move(waiting_.front());
    waiting_.pop_front();
    tool.job.SetWait(false);
    auto ended = tool.ended;
    tool.job.SetChildWatch(
        [this, ended](pid_t pid, UniqueFd errors) { Watch(pid, std::move(errors), ended); });
    try {
      tool.job.Execute();
    } catch (const EAppExec& failure) {
      if (tool.failedToStart) tool.failedToStart(failure.what());
      continue;
    }
    if (tool.started) tool.started();
  }
  starting_ = false;
}

void TToolQueue::Watch(pid_t pid, UniqueFd errors,
                       std::function<void(int, const std::string&)> ended) {
  ++running_;
  new ChildWatcher(
      pid, std::move(errors),
      [this, ended](int status, const std::string& output) {
        --running_;
        if (ended) ended(status, output);
        StartWhatFits();
        emit Changed();
      },
      this);
}

}  // namespace quenvik
