// TFileDropper: makes a list view's viewport a drop target for local files and folders
// and reports every file a drop yields, one full path (bytes) per call, walking folders.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QAbstractItemView;

namespace quenvik {

class TFileDropper : public QObject {
  Q_OBJECT
 public:
  using TOnDrop = std::function<void(TFileDropper* sender, const std::string& filename)>;

  explicit TFileDropper(QObject* owner = nullptr);

  QAbstractItemView* DropSite() const;
  void SetDropSite(QAbstractItemView* site);  // read once, by Attach
  const TOnDrop& OnDrop() const;
  void SetOnDrop(TOnDrop handler);
  bool AllowDir() const;
  void SetAllowDir(bool on);
  bool SubFolders() const;
  void SetSubFolders(bool on);

  // Attaches to the drop site (once): every event but the drop passes on untouched.
  void Attach();
  // The walk of one dropped item, as a drop runs it (also for tests).
  void DropPath(const std::string& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // defined by the implementation
};

}  // namespace quenvik
