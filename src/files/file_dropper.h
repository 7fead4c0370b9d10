// TFileDropper: makes a list view's viewport a drop target for local files and folders
// and reports every file a drop yields, one full path (bytes) per call, walking folders;
// or, with OnBatch set, in large batches from a walk on a thread of its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/path_batch.h"

class QAbstractItemView;
class QDropEvent;
class QWidget;

namespace quenvik {

class BackgroundWalk;

class TFileDropper : public QObject {
  Q_OBJECT
 public:
  using TOnDrop = std::function<void(TFileDropper* sender, const std::string& filename)>;
  // Many files at once, in walk order (see SetOnBatch).
  using BatchHandler = std::function<void(TFileDropper* sender, const PathBatch& filenames)>;
  // Called as a walk enters each folder; may be empty.
  using FolderHandler = std::function<void()>;

  explicit TFileDropper(QObject* owner = nullptr);
  ~TFileDropper() override;

  QAbstractItemView* DropSite() const;
  void SetDropSite(QAbstractItemView* site);  // read once, by Attach
  const TOnDrop& OnDrop() const;
  void SetOnDrop(TOnDrop handler);
  const FolderHandler& OnFolder() const;
  void SetOnFolder(FolderHandler handler);
  // With a batch handler set, files are handed over in batches (thousands at a time)
  // instead of to OnDrop, and a drop on the site is walked and sorted on a thread of its
  // own: the window's thread only takes the batches, as queued events, in walk order.
  // Drops that arrive during such a walk are walked after it, in turn. DropPath and
  // DropPaths still walk on the calling thread, handing their batches over as they fill
  // and the rest at the end. An exception from the handler stops every walk (StopWalks).
  const BatchHandler& OnBatch() const;
  void SetOnBatch(BatchHandler handler);
  // Whether a drop is being walked in the background or waits for it.
  bool Walking() const;
  bool AllowDir() const;
  void SetAllowDir(bool on);
  bool SubFolders() const;
  void SetSubFolders(bool on);

  // Attaches to the drop site's viewport (once, through an event filter): drags that carry
  // local files are accepted as a copy (move-only drags are refused) and their drop is
  // finished at once and walked right after it; every other event passes on untouched.
  // Destroying the dropper detaches it and cancels a walk not yet started.
  void Attach();
  // The walk of one dropped item, as a drop runs it (also for tests): each folder's
  // entries in the order a file manager shows them (SortLikeFileManager).
  void DropPath(const std::string& path);
  // The walk of one whole drop: each item in order, completely before the next. An
  // exception from OnDrop ends it; the remaining items are not reported.
  void DropPaths(const std::vector<std::string>& paths);
  // Ends every walk in progress (and every drop not yet walked) before its next entry;
  // later drops are walked as usual. The owner window calls it as it closes. A batch not
  // yet handed over is dropped.
  void StopWalks();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The local paths a drag or drop carries, in its order (empty when none).
  static std::vector<std::string> LocalPaths(const QDropEvent& event);
  bool HandleDrop(QDropEvent& event);
  // The answer to a drag, decided at its entry and kept until it leaves or drops: reading
  // the dragged data can mean a round trip to the source on every move.
  void AnswerDrag(QDropEvent& drag, bool entering);
  // Starts the background walk of `paths`, or queues them behind the one running.
  void WalkInBackground(std::vector<std::string> paths);
  void StartNextWalk();
  // A batch of the background walk of `generation`, on the dropper's thread.
  void TakeBatch(unsigned generation, PathBatch files, bool last);

  QPointer<QAbstractItemView> dropSite_;
  QPointer<QWidget> attachedTo_;  // the drop site's viewport, once attached
  TOnDrop onDrop_;
  FolderHandler onFolder_;
  BatchHandler onBatch_;
  std::unique_ptr<BackgroundWalk> walk_;               // the background walk, while it runs
  std::deque<std::vector<std::string>> waitingDrops_;  // drops behind it
  bool allowDir_ = false;
  bool subFolders_ = false;
  unsigned walkGeneration_ = 0;  // advanced by StopWalks
  bool dragHasFiles_ = false;    // the current drag carries local paths
};

}  // namespace quenvik
