// The tools of a run that does not wait: at most a bound of them run at a time, the rest
// wait in order and are started from the event loop as earlier ones end.
#pragma once

#include <sys/types.h>

#include <QObject>
#include <deque>
#include <functional>
#include <string>

#include "engine/app_exec.h"

namespace quenvik {

// One tool to start, with what its owner wants to hear of it. Any of the calls may be
// empty.
struct QueuedTool {
  TAppExec job;
  std::function<void()> started;
  std::function<void(const std::string& message)> failedToStart;  // the launcher's message
  // Its wait status (-1 when unknown) and the end of what it wrote to standard error.
  std::function<void(int waitStatus, const std::string& errors)> ended;
  std::function<void()> dropped;  // Stop took it off the queue before it started
};

class ToolQueue : public QObject {
  Q_OBJECT
 public:
  explicit ToolQueue(int bound, QObject* parent = nullptr);
  ~ToolQueue() override;

  // Twice the processor count: enough to keep every core busy while tools wait on disk.
  static int DefaultBound();

  // Starts the tool now when fewer than the bound run, else when its turn comes.
  void Push(QueuedTool tool);
  // Drops the tools not yet started (each told through `dropped`); running ones finish on
  // their own.
  void Stop();

  int Bound() const { return bound_; }
  int Running() const { return running_; }
  int Waiting() const { return static_cast<int>(waiting_.size()); }

 signals:
  // The number of running or waiting tools changed.
  void Changed();

 private:
  void StartWhatFits();
  void Watch(pid_t pid, UniqueFd errors, std::function<void(int, const std::string&)> ended);

  int bound_;
  int running_ = 0;
  std::deque<QueuedTool> waiting_;
  bool starting_ = false;
};

}  // namespace quenvik
