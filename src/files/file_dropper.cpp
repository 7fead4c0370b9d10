#include "files/file_dropper.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QTimer>
#include <string_view>
#include <utility>

#include "files/background_walk.h"
#include "files/file_manager_order.h"
#include "files/folder_walk.h"
#include "files/uri_list.h"

namespace quenvik {
namespace {

constexpr const char* kUriListMime = "text/uri-list";

// Lets the walk read the dropper's flags and handler at the moment it needs them. Events
// processed during a walk may destroy the dropper (with its window): the walk then ends.
class DropperTarget final : public WalkTarget {
 public:
  DropperTarget(TFileDropper& dropper, const unsigned& generation)
      : dropper_(&dropper), generation_(generation), started_(generation) {}
  ~DropperTarget() override = default;
  bool AllowDir() const override { return dropper_ && dropper_->AllowDir(); }
  bool SubFolders() const override { return dropper_ && dropper_->SubFolders(); }
  void Report(const std::string& filename) override {
    if (!dropper_) return;
    if (dropper_->OnBatch()) {
      batch_.Add(filename);
      if (batch_.Size() >= BackgroundWalk::kBatchFiles) Flush();
      return;
    }
    // A copy: the handler may replace itself, or end its dropper, while it runs.
    const TFileDropper::TOnDrop handler = dropper_->OnDrop();
    if (handler) handler(dropper_.data(), filename);
  }
  // Hands the files gathered for the batch handler over.
  void Flush() {
    if (batch_.Empty()) return;
    PathBatch files;
    std::swap(files, batch_);
    if (Stopped()) return;
    const TFileDropper::BatchHandler handler = dropper_->OnBatch();
    if (handler) handler(dropper_.data(), files);
  }
  // The generation is read only while the dropper (which holds it) is alive.
  bool Stopped() const override { return !dropper_ || generation_ != started_; }
  void EnteringFolder() override {
    if (!dropper_) return;
    const TFileDropper::FolderHandler handler = dropper_->OnFolder();
    if (handler) handler();
  }
  // Each listing as the file manager shows it: readdir's order is the file system's own.
  void OrderEntries(std::vector<FolderEntry>& entries) const override { order_.Sort(entries); }

 private:
  QPointer<TFileDropper> dropper_;
  const unsigned& generation_;
  unsigned started_;
  mutable NameOrder order_;  // its scratch buffers change as it sorts
  PathBatch batch_;
};

// We only read the dropped files, so we take them as a copy (or a link): a source that
// honours a move would delete what it believes we took, so a move-only drag is refused.
bool AcceptWithoutMove(QDropEvent& event) {
  for (Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
    if (event.possibleActions() & action) {
      event.setDropAction(action);
      event.accept();
      return true;
    }
  }
  event.ignore();
  return false;
}

}  // namespace

TFileDropper::TFileDropper(QObject* owner) : QObject(owner) {}

// The walk's thread posts to this object: it is stopped and joined while the object is whole.
TFileDropper::~TFileDropper() { walk_.reset(); }

QAbstractItemView* TFileDropper::DropSite() const { return dropSite_.data(); }
void TFileDropper::SetDropSite(QAbstractItemView* site) { dropSite_ = site; }
const TFileDropper::TOnDrop& TFileDropper::OnDrop() const { return onDrop_; }
void TFileDropper::SetOnDrop(TOnDrop handler) { onDrop_ = std::move(handler); }
bool TFileDropper::AllowDir() const { return allowDir_; }
void TFileDropper::SetAllowDir(bool on) { allowDir_ = on; }
const TFileDropper::FolderHandler& TFileDropper::OnFolder() const { return onFolder_; }
void TFileDropper::SetOnFolder(FolderHandler handler) { onFolder_ = std::move(handler); }
bool TFileDropper::SubFolders() const { return subFolders_; }
void TFileDropper::SetSubFolders(bool on) { subFolders_ = on; }
const TFileDropper::BatchHandler& TFileDropper::OnBatch() const { return onBatch_; }
void TFileDropper::SetOnBatch(BatchHandler handler) { onBatch_ = std::move(handler); }
bool TFileDropper::Walking() const { return walk_ != nullptr || !waitingDrops_.empty(); }

void TFileDropper::Attach() {
  if (attachedTo_ || !dropSite_) return;
  QWidget* viewport = dropSite_->viewport();
  if (viewport == nullptr) return;
  viewport->setAcceptDrops(true);
  viewport->installEventFilter(this);
  attachedTo_ = viewport;
}

void TFileDropper::DropPath(const std::string& path) { DropPaths({path}); }

void TFileDropper::DropPaths(const std::vector<std::string>& paths) {
  const QPointer<TFileDropper> self(this);
  DropperTarget target(*this, walkGeneration_);
  for (const std::string& path : paths) {
    if (target.Stopped()) return;
    quenvik::DropPath(target, path);
  }
  if (self) target.Flush();
}

void TFileDropper::StopWalks() {
  ++walkGeneration_;
  waitingDrops_.clear();
  walk_.reset();
}

void TFileDropper::WalkInBackground(std::vector<std::string> paths) {
  waitingDrops_.push_back(std::move(paths));
  if (!walk_) StartNextWalk();
}

void TFileDropper::StartNextWalk() {
  if (waitingDrops_.empty()) return;
  std::vector<std::string> paths = std::move(waitingDrops_.front());
  waitingDrops_.pop_front();
  const unsigned generation = walkGeneration_;
  // The flags and the locale are read here, on the dropper's thread, once per drop.
  walk_ = std::make_unique<BackgroundWalk>(
      std::move(paths), BackgroundWalk::Options{allowDir_, subFolders_}, NameOrder(),
      [this, generation](PathBatch files, bool last) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, files = std::move(files), last]() mutable {
              TakeBatch(generation, std::move(files), last);
            },
            Qt::QueuedConnection);
      });
}

void TFileDropper::TakeBatch(unsigned generation, PathBatch files, bool last) {
  if (generation != walkGeneration_) return;  // a stopped walk's batch, posted before it ended
  if (last) {
    walk_.reset();  // its thread has nothing left to do but end
  }
  const QPointer<TFileDropper> self(this);
  if (!files.Empty() && onBatch_) {
    const BatchHandler handler = onBatch_;  // it may replace itself while it runs
    try {
      handler(this, files);
    } catch (...) {
      if (self) StopWalks();
      throw;
    }
  }
  if (self && walk_ && generation == walkGeneration_) walk_->Recycle(std::move(files));
  if (self && last && generation == walkGeneration_) StartNextWalk();
}

std::vector<std::string> TFileDropper::LocalPaths(const QDropEvent& event) {
  const QMimeData* mime = event.mimeData();
  if (mime == nullptr || !mime->hasFormat(kUriListMime)) return {};
  const QByteArray raw = mime->data(kUriListMime);
  return LocalPathsFromUriList(std::string_view(raw.constData(), raw.size()), LocalHostName());
}

bool TFileDropper::HandleDrop(QDropEvent& event) {
  std::vector<std::string> paths = LocalPaths(event);
  if (paths.empty()) {
    event.ignore();
    return true;
  }
  if (!AcceptWithoutMove(event)) return true;
  if (onBatch_) {
    WalkInBackground(std::move(paths));
    return true;
  }
  // The drop is finished at once, so the source is not kept waiting for a long walk; the
  // walk runs as soon as control is back in the event loop, the paths in hand (unless the
  // walks were stopped in between).
  const unsigned generation = walkGeneration_;
  QTimer::singleShot(0, this, [this, generation, paths = std::move(paths)] {
    if (generation == walkGeneration_) DropPaths(paths);
  });
  return true;
}

void TFileDropper::AnswerDrag(QDropEvent& drag, bool entering) {
  if (entering) dragHasFiles_ = !LocalPaths(drag).empty();
  if (dragHasFiles_) {
    AcceptWithoutMove(drag);
  } else {
    drag.ignore();
  }
}

bool TFileDropper::eventFilter(QObject* watched, QEvent* event) {
  if (watched != attachedTo_.data()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    // The view itself would refuse file drags (its model takes none), so we answer them.
    case QEvent::DragEnter:
      AnswerDrag(static_cast<QDropEvent&>(*event), true);
      return true;
    case QEvent::DragMove:
      AnswerDrag(static_cast<QDropEvent&>(*event), false);
      return true;
    case QEvent::DragLeave:
      dragHasFiles_ = false;
      return false;
    case QEvent::Drop:
      dragHasFiles_ = false;
      return HandleDrop(static_cast<QDropEvent&>(*event));
    default:
      return false;
  }
}

}  // namespace quenvik
