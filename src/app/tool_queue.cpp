#include "app/tool_queue.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <thread>

#include "base/unique_fd.h"
#include "engine/process_start.h"

namespace quenvik {

namespace {

// Watches one running child: reaps it when it ends, then tells `ended` and goes.
class ChildWatcher final : public QObject {
 public:
  ChildWatcher(pid_t pid, std::function<void()> ended, QObject* parent)
      : QObject(parent), pid_(pid), pidFd_(OpenPidFd(pid)), ended_(std::move(ended)) {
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
    ended_();
  }

  pid_t pid_;
  UniqueFd pidFd_;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> ended_;
  bool done_ = false;
};

}  // namespace

TToolQueue::TToolQueue(int bound, std::function<void(const std::string&)> onFailure,
                       std::function<void()> onStarted, QObject* parent)
    : QObject(parent),
      bound_(std::max(1, bound)),
      onFailure_(std::move(onFailure)),
      onStarted_(std::move(onStarted)) {}

TToolQueue::~TToolQueue() = default;

int TToolQueue::DefaultBound() {
  const unsigned cores = std::thread::hardware_concurrency();
  return 2 * static_cast<int>(cores == 0 ? 1 : cores);
}

void TToolQueue::Push(const TAppExec& job) {
  waiting_.push_back({job, run_});
  StartWhatFits();
}

void TToolQueue::NewRun() { ++run_; }

void TToolQueue::Stop() { waiting_.clear(); }

void TToolQueue::StartWhatFits() {
  // A failure's message box runs events, and with them other ends: start from one place.
  if (starting_) return;
  starting_ = true;
  while (running_ < bound_ && !waiting_.empty()) {
    TAppExec job = std::move(waiting_.front().job);
    const bool thisRun = waiting_.front().run == run_;
    waiting_.pop_front();
    job.SetWait(false);
    job.SetChildWatch([this](pid_t pid) { Watch(pid); });
    try {
      job.Execute();
    } catch (const EAppExec& failure) {
      if (onFailure_) onFailure_(failure.what());
      continue;
    }
    if (onStarted_ && thisRun) onStarted_();
  }
  starting_ = false;
}

void TToolQueue::Watch(pid_t pid) {
  ++running_;
  new ChildWatcher(
      pid, [this] { Ended(); }, this);
}

void TToolQueue::Ended() {
  --running_;
  StartWhatFits();
}

}  // namespace quenvik
