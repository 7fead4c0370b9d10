// The walk of a drop on a thread of its own: the dropped items in order, each folder in
// file-manager order, the files handed on in large batches, so the window's thread only
// takes rows while a drop of many thousands of files is read and sorted.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/file_manager_order.h"
#include "files/path_batch.h"

namespace quenvik {

class BackgroundWalk {
 public:
  // Called on the walk's thread with each batch in order, `last` on the final call (which
  // may carry no files). It must not block: it posts the batch to the owner's thread.
  using Deliver = std::function<void(PathBatch files, bool last)>;
  struct Options {
    bool allowDir = false;    // dropped folders are walked at all
    bool subFolders = false;  // walks enter subfolders
  };
  // A batch is handed on once it holds this many files, or once this long has passed
  // since the last one with at least one file waiting.
  static constexpr std::size_t kBatchFiles = 16384;
  static constexpr long long kBatchNs = 20'000'000;  // 20 ms
  // The bytes a batch reserves for its paths: room for kBatchFiles of a usual length (pages
  // never written are never mapped in).
  static constexpr std::size_t kBatchBytes = kBatchFiles * 160;

  // Starts walking `paths` at once, as DropPath walks each.
  BackgroundWalk(std::vector<std::string> paths, Options options, NameOrder order, Deliver deliver);
  // Stops the walk before its next entry and waits for its thread (a few ms at most).
  ~BackgroundWalk();
  BackgroundWalk(const BackgroundWalk&) = delete;
  BackgroundWalk& operator=(const BackgroundWalk&) = delete;

  // Ends the walk before its next entry; nothing more is delivered (not even `last`).
  void Stop();
  // Gives a delivered batch back once its files are taken (from any thread): the walk
  // fills it again instead of new memory, which would be mapped and zeroed anew.
  void Recycle(PathBatch batch);

  // Batches given back, taken by the walk's thread for its next batch.
  class Spares {
   public:
    void Put(PathBatch batch);
    // A given-back batch, or a new one with room for a full batch.
    PathBatch Take();

   private:
    static constexpr std::size_t kKept = 2;  // the walk rarely runs further ahead than this
    std::mutex mutex_;
    std::vector<PathBatch> batches_;
  };

 private:
  void Run(std::vector<std::string> paths, Options options, NameOrder order);

  Deliver deliver_;
  std::atomic<bool> stop_{false};
  Spares spares_;
  std::thread thread_;  // last: started once everything it reads is in place
};

}  // namespace quenvik
