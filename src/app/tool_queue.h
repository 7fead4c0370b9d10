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

class TToolQueue : public QObject {
  Q_OBJECT
 public:
  // `onFailure` is told a launcher failure's message, `onStarted` each start.
  TToolQueue(int bound, std::function<void(const std::string& message)> onFailure,
             std::function<void()> onStarted, QObject* parent = nullptr);
  ~TToolQueue() override;

  // Twice the processor count: enough to keep every core busy while tools wait on disk.
  static int DefaultBound();

  // Starts `job` now when fewer than the bound run, else when its turn comes.
  void Push(const TAppExec& job);
  // Another run begins: from now on `onStarted` is told of its starts only, while the tools
  // still waiting from earlier runs start in their turn all the same.
  void NewRun();
  // Drops the tools not yet started; running ones finish on their own.
  void Stop();

  int Bound() const { return bound_; }
  int Running() const { return running_; }
  int Waiting() const { return static_cast<int>(waiting_.size()); }

 private:
  void StartWhatFits();
  void Watch(pid_t pid);
  void Ended();

  int bound_;
  int running_ = 0;
  struct Queued {
    TAppExec job;
    unsigned run;
  };
  std::deque<Queued> waiting_;
  unsigned run_ = 0;
  std::function<void(const std::string&)> onFailure_;
  std::function<void()> onStarted_;
  bool starting_ = false;
};

}  // namespace quenvik
