/*
 * Runs a folder walk on its own thread and hands the file names it finds to a callback in batches.
 * BatchingTarget adapts the walk's callbacks. It fills one batch and passes it on when the batch
 * is full or enough time has passed, then swaps in a batch from Spares, which keeps up to two
 * cleared batches given back through Recycle. Stop sets an atomic flag that the walk polls; once
 * the flag is set, no further batch goes out, not even the final one. The destructor stops and
 * joins the thread.
 */
#include "files/background_walk.h"

#include <chrono>
#include <utility>

#include "files/folder_walk.h"

namespace quenvik {
namespace {

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class BatchingTarget final : public WalkTarget {
 public:
  BatchingTarget(BackgroundWalk::Options options, NameOrder order, const std::atomic<bool>& stop,
                 const BackgroundWalk::Deliver& deliver, BackgroundWalk::Spares& spares)
      : options_(options),
        order_(std::move(order)),
        stop_(stop),
        deliver_(deliver),
        spares_(spares),
        batch_(spares.Take()) {}

  bool AllowDir() const override { return options_.allowDir; }
  bool SubFolders() const override { return options_.subFolders; }
  bool Stopped() const override { return stop_.load(std::memory_order_relaxed); }
  void Report(const std::string& filename) override {
    batch_.Add(filename);
    // The clock is read now and then, not per file.
    if (batch_.Size() >= BackgroundWalk::kBatchFiles || batch_.Size() % 256 == 1) FlushIfDue();
  }
  void EnteringFolder() override { FlushIfDue(); }
  void OrderEntries(std::vector<FolderEntry>& entries) const override { order_.Sort(entries); }

  void Finish() {
    // The final call goes out even with an empty batch, so the receiver learns the walk has ended.
    if (!Stopped()) deliver_(std::move(batch_), true);
  }

 private:
  void FlushIfDue() {
    if (batch_.Empty() || Stopped()) return;
    const long long now = NowNs();
    // A full batch goes out at once; a smaller one waits until 20 ms have passed since the last
    // flush.
    if (batch_.Size() < BackgroundWalk::kBatchFiles && now - lastNs_ < BackgroundWalk::kBatchNs) {
      return;
    }
    lastNs_ = now;
    // The swap leaves batch_ ready for the next file while the filled one is moved to deliver_.
    PathBatch full = spares_.Take();
    std::swap(full, batch_);
    deliver_(std::move(full), false);
  }

  BackgroundWalk::Options options_;
  mutable NameOrder order_;  // its scratch buffers change as it sorts
  // These references point into the owning BackgroundWalk and stay valid because its destructor
  // joins the thread first.
  const std::atomic<bool>& stop_;
  const BackgroundWalk::Deliver& deliver_;
  BackgroundWalk::Spares& spares_;
  PathBatch batch_;
  // Timing starts at construction, so a first small batch waits up to 20 ms.
  long long lastNs_ = NowNs();
};

}  // namespace

BackgroundWalk::BackgroundWalk(std::vector<std::string> paths, Options options, NameOrder order,
                               Deliver deliver)
    : deliver_(std::move(deliver)),
      thread_(&BackgroundWalk::Run, this, std::move(paths), options, std::move(order)) {}

BackgroundWalk::~BackgroundWalk() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWalk::Stop() { stop_.store(true, std::memory_order_relaxed); }

void BackgroundWalk::Recycle(PathBatch batch) { spares_.Put(std::move(batch)); }

void BackgroundWalk::Spares::Put(PathBatch batch) {
  batch.Clear();
  const std::lock_guard<std::mutex> lock(mutex_);
  // A batch beyond the two kept is destroyed, freeing its memory.
  if (batches_.size() < kKept) batches_.push_back(std::move(batch));
}

PathBatch BackgroundWalk::Spares::Take() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!batches_.empty()) {
      PathBatch batch = std::move(batches_.back());
      batches_.pop_back();
      return batch;
    }
  }
  PathBatch batch;
  // A fresh batch reserves room for a full batch, so filling it does not reallocate for paths of
  // usual length.
  batch.Reserve(kBatchFiles, kBatchBytes);
  return batch;
}

void BackgroundWalk::Run(std::vector<std::string> paths, Options options, NameOrder order) {
  BatchingTarget target(options, std::move(order), stop_, deliver_, spares_);
  // A throw skips the remaining paths, but Finish still delivers what was gathered.
  try {
    for (const std::string& path : paths) {
      if (target.Stopped()) return;
      DropPath(target, path);
    }
  } catch (...) {
    // Out of memory in a walk of a huge tree: what was found so far is still handed on.
  }
  try {
    target.Finish();
  } catch (...) {
    // Nothing can be handed on any more; the thread must not end the program.
  }
}

}  // namespace quenvik
