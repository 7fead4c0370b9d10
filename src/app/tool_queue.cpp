#include "app/tool_queue.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <thread>
#include <utility>

#include "app/child_exit_watcher.h"
#include "base/unique_fd.h"
#include "engine/error_capture.h"
#include "engine/process_start.h"

namespace quenvik {

namespace {

// A tool's end is heard within a second even should its pid descriptor stay silent.
constexpr ChildPollIntervals kToolPoll{1000, 50};

}  // namespace

ToolQueue::ToolQueue(int bound, QObject* parent) : QObject(parent), bound_(std::max(1, bound)) {}

ToolQueue::~ToolQueue() = default;

int ToolQueue::DefaultBound() {
  const unsigned cores = std::thread::hardware_concurrency();
  return 2 * static_cast<int>(cores == 0 ? 1 : cores);
}

void ToolQueue::Push(QueuedTool tool) {
  waiting_.push_back(std::move(tool));
  StartWhatFits();
  emit Changed();
}

void ToolQueue::Stop() {
  std::deque<QueuedTool> dropped;
  dropped.swap(waiting_);
  for (QueuedTool& tool : dropped) {
    if (tool.dropped) tool.dropped();
  }
  emit Changed();
}

void ToolQueue::StartWhatFits() {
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

void ToolQueue::Watch(pid_t pid, UniqueFd errors,
                      std::function<void(int, const std::string&)> ended) {
  ++running_;
  auto* watcher = new ChildExitWatcher(pid, kToolPoll, this);
  // What the tool wrote is read once it has ended; the pipe stays open until then.
  auto errorsRead = std::make_shared<UniqueFd>(std::move(errors));
  connect(watcher, &ChildExitWatcher::Ended, this, [this, watcher, errorsRead, ended](int status) {
    watcher->deleteLater();
    const std::string output = ReadErrorCapture(errorsRead->Get());
    --running_;
    if (ended) ended(status, output);
    StartWhatFits();
    emit Changed();
  });
}

}  // namespace quenvik
