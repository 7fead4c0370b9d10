// The tools of a run: at most a bound of them run at a time, the rest wait in order and
// are started from the event loop as earlier ones end. Stopping ends the running ones
// (SIGTERM, then SIGKILL after a grace period), and no tool outlives the queue.
#pragma once

#include <sys/types.h>

#include <QObject>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/unique_fd.h"
#include "engine/app_exec.h"

class QTimer;

namespace quenvik {

// One tool to start, with what its owner wants to hear of it. Any of the calls may be
// empty.
struct QueuedTool {
  TAppExec job;
  std::function<void()> started;
  // The launcher's message and the errno behind it (0 when unknown).
  std::function<void(const std::string& message, int error)> failedToStart;
  // Its wait status (-1 when unknown) and the end of what it wrote to standard error.
  std::function<void(int waitStatus, const std::string& errors)> ended;
  std::function<void()> dropped;  // Stop took it off the queue before it started
  // What the tool wrote to standard error since the last call, in order: read while it runs
  // and once more, to the end, just before `ended`. With it set, `ended` is handed no text.
  std::function<void(const std::string& text)> wrote;
};

class ToolQueue : public QObject {
  Q_OBJECT
 public:
  explicit ToolQueue(int bound, QObject* parent = nullptr);
  // Kills the tools still running and reaps them; tells their owners nothing.
  ~ToolQueue() override;

  // Twice the processor count: enough to keep every core busy while tools wait on disk.
  static int DefaultBound();
  // How long a stopped tool has to end before it is killed.
  static constexpr int kStopGraceMs = 1000;

  // Starts the tool now when fewer than the bound run, else when its turn comes.
  void Push(QueuedTool tool);
  // Drops the tools not yet started (each told through `dropped`) and ends the running
  // ones: SIGTERM to each tool's process group, SIGKILL to those still there after the
  // grace period. Their ends are reported through `ended` as usual.
  void Stop();

  void SetBound(int bound);
  int Bound() const { return bound_; }
  int Running() const { return static_cast<int>(running_.size()); }
  int Waiting() const { return static_cast<int>(waiting_.size()); }

 signals:
  // The number of running or waiting tools changed.
  void Changed();

 private:
  void StartWhatFits();
  void Watch(pid_t pid, UniqueFd errors, std::function<void(int, const std::string&)> ended,
             std::function<void(const std::string&)> wrote);
  void Signal(int signal);

  int bound_;
  std::vector<pid_t> running_;  // started and not yet reaped: their pids stay ours
  std::deque<QueuedTool> waiting_;
  QTimer* killTimer_ = nullptr;
  bool starting_ = false;
};

}  // namespace quenvik
