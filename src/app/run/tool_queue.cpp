#include "app/run/tool_queue.h"

#include <signal.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>

#include "app/run/child_exit_watcher.h"
#include "base/unique_fd.h"
#include "engine/error_capture.h"
#include "engine/process_start.h"

namespace quenvik {

namespace {

// A tool's end is heard within a second even should its pid descriptor stay silent.
constexpr ChildPollIntervals kToolPoll{1000, 50};
// How often a running tool's standard error is looked at by an owner that follows it.
constexpr int kFollowMs = 100;

// What was written to `fd` from `offset` on; `offset` moves past it. The file's own offset
// is the tool's and stays untouched.
std::string ReadFrom(int fd, off_t& offset) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
}

}  // namespace

ToolQueue::ToolQueue(int bound, QObject* parent)
    : QObject(parent), bound_(std::max(1, bound)), killTimer_(new QTimer(this)) {
  killTimer_->setSingleShot(true);
  connect(killTimer_, &QTimer::timeout, this, [this] { Signal(SIGKILL); });
}

ToolQueue::~ToolQueue() {
  // Whatever still runs goes with the program: killed and reaped, so no tool is left
  // working for a program that has gone.
  Signal(SIGKILL);
  for (const pid_t pid : running_) WaitForExit(pid);
}

int ToolQueue::DefaultBound() {
  const unsigned cores = std::thread::hardware_concurrency();
  return 2 * static_cast<int>(cores == 0 ? 1 : cores);
}

void ToolQueue::SetBound(int bound) {
  bound_ = std::max(1, bound);
  StartWhatFits();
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
  if (!running_.empty()) {
    Signal(SIGTERM);
    killTimer_->start(kStopGraceMs);
  }
  emit Changed();
}

void ToolQueue::Signal(int signal) {
  // Each tool leads a process group of its own (it was started in a session of its own):
  // whatever it started goes with it. Its pid stays ours until it is reaped.
  for (const pid_t pid : running_) ::kill(-pid, signal);
}

void ToolQueue::StartWhatFits() {
  // An owner's call may push again: start from one place.
  if (starting_) return;
  starting_ = true;
  while (Running() < bound_ && !waiting_.empty()) {
    QueuedTool tool = std::move(waiting_.front());
    waiting_.pop_front();
    tool.job.SetWait(false);
    auto ended = tool.ended;
    auto wrote = tool.wrote;
    tool.job.SetChildWatch([this, ended, wrote](pid_t pid, UniqueFd errors) {
      Watch(pid, std::move(errors), ended, wrote);
    });
    try {
      tool.job.Execute();
    } catch (const EAppExec& failure) {
      if (tool.failedToStart) tool.failedToStart(failure.what(), tool.job.SystemErrno());
      continue;
    }
    if (tool.started) tool.started();
  }
  starting_ = false;
}

void ToolQueue::Watch(pid_t pid, UniqueFd errors,
                      std::function<void(int, const std::string&)> ended,
                      std::function<void(const std::string&)> wrote) {
  running_.push_back(pid);
  auto* watcher = new ChildExitWatcher(pid, kToolPoll, this);
  // What the tool wrote is read once it has ended; the pipe stays open until then.
  auto errorsRead = std::make_shared<UniqueFd>(std::move(errors));
  auto offset = std::make_shared<off_t>(0);
  if (wrote && errorsRead->Get() >= 0) {
    auto* follow = new QTimer(watcher);
    connect(follow, &QTimer::timeout, this, [errorsRead, offset, wrote] {
      if (std::string text = ReadFrom(errorsRead->Get(), *offset); !text.empty()) wrote(text);
    });
    follow->start(kFollowMs);
  }
  connect(watcher, &ChildExitWatcher::Ended, this,
          [this, watcher, errorsRead, offset, ended, wrote, pid](int status) {
            watcher->deleteLater();
            std::string output;
            if (wrote) {
              if (errorsRead->Get() >= 0) wrote(ReadFrom(errorsRead->Get(), *offset));
            } else {
              output = ReadErrorCapture(errorsRead->Get());
            }
            running_.erase(std::remove(running_.begin(), running_.end(), pid), running_.end());
            if (running_.empty()) killTimer_->stop();
            if (ended) ended(status, output);
            StartWhatFits();
            emit Changed();
          });
}

}  // namespace quenvik
