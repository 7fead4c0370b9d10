#include "files/file_dropper.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QTimer>
#include <string_view>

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
  bool AllowDir() const override { return dropper_ && dropper_->AllowDir(); }
  bool SubFolders() const override { return dropper_ && dropper_->SubFolders(); }
  void Report(const std::string& filename) override {
    if (!dropper_) return;
    // A copy: the handler may replace itself, or end its dropper, while it runs.
    const TFileDropper::TOnDrop handler = dropper_->OnDrop();
    if (handler) handler(dropper_.data(), filename);
  }
  // The generation is read only while the dropper (which holds it) is alive.
  bool Stopped() const override { return !dropper_ || generation_ != started_; }
  void EnteringFolder() override {
    if (!dropper_) return;
    const TFileDropper::FolderHandler handler = dropper_->OnFolder();
    if (handler) handler();
  }
  // Each listing as the file manager shows it: readdir's order is the file system's own.
  void OrderEntries(std::vector<FolderEntry>& entries) const override {
    SortLikeFileManager(entries, collator_);
  }

 private:
  QPointer<TFileDropper> dropper_;
  const unsigned& generation_;
  unsigned started_;
  QCollator collator_ = FileManagerCollator();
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

void TFileDropper::Attach() {
  if (attachedTo_ || !dropSite_) return;
  QWidget* viewport = dropSite_->viewport();
  if (viewport == nullptr) return;
  viewport->setAcceptDrops(true);
  viewport->installEventFilter(this);
  attachedTo_ = viewport;
}

void TFileDropper::DropPath(const std::string& path) {
  DropperTarget target(*this, walkGeneration_);
  quenvik::DropPath(target, path);
}

void TFileDropper::DropPaths(const std::vector<std::string>& paths) {
  const QPointer<TFileDropper> self(this);
  const unsigned generation = walkGeneration_;
  for (const std::string& path : paths) {
    if (!self || walkGeneration_ != generation) return;
    DropPath(path);
  }
}

void TFileDropper::StopWalks() { ++walkGeneration_; }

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
