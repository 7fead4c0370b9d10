#include "files/file_dropper.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QTimer>
#include <string_view>

#include "files/folder_walk.h"
#include "files/uri_list.h"

namespace quenvik {
namespace {

constexpr const char* kUriListMime = "text/uri-list";

// Lets the walk read the dropper's flags and handler at the moment it needs them. Events
// processed during a walk may destroy the dropper (with its window): the walk then ends.
class DropperTarget final : public WalkTarget {
 public:
  explicit DropperTarget(TFileDropper& dropper) : dropper_(&dropper) {}
  bool AllowDir() const override { return dropper_ && dropper_->AllowDir(); }
  bool SubFolders() const override { return dropper_ && dropper_->SubFolders(); }
  void Report(const std::string& filename) override {
    if (!dropper_) return;
    // A copy: the handler may replace itself, or end its dropper, while it runs.
    const TFileDropper::TOnDrop handler = dropper_->OnDrop();
    if (handler) handler(dropper_.data(), filename);
  }
  bool Stopped() const override { return !dropper_; }
  void EnteringFolder() override {
    if (!dropper_) return;
    const TFileDropper::TOnFolder handler = dropper_->OnFolder();
    if (handler) handler();
  }

 private:
  QPointer<TFileDropper> dropper_;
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
const TFileDropper::TOnFolder& TFileDropper::OnFolder() const { return onFolder_; }
void TFileDropper::SetOnFolder(TOnFolder handler) { onFolder_ = std::move(handler); }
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
  DropperTarget target(*this);
  quenvik::DropPath(target, path);
}

void TFileDropper::DropPaths(const std::vector<std::string>& paths) {
  const QPointer<TFileDropper> self(this);
  for (const std::string& path : paths) {
    if (!self) return;
    DropPath(path);
  }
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
  // The drop is finished at once, so the source is not kept waiting for a long walk; the
  // walk runs as soon as control is back in the event loop, the paths in hand.
  QTimer::singleShot(0, this, [this, paths = std::move(paths)] { DropPaths(paths); });
  return true;
}

bool TFileDropper::eventFilter(QObject* watched, QEvent* event) {
  if (watched != attachedTo_.data()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // The view itself would refuse file drags (its model takes none), so we answer them.
      auto& drag = static_cast<QDropEvent&>(*event);
      if (LocalPaths(drag).empty()) {
        drag.ignore();
      } else {
        AcceptWithoutMove(drag);
      }
      return true;
    }
    case QEvent::Drop:
      return HandleDrop(static_cast<QDropEvent&>(*event));
    default:
      return false;
  }
}

}  // namespace quenvik
