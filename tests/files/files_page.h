// The file collection widgets assembled as the main window wires them, for the tests:
// lvFiles with its model, lbFileTypes, txtExtension and the drop target on lvFiles.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/list_views/file_list_table.h"
#include "app/list_views/file_list_views.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"

namespace quenvik::test {

class FilesPage : public QObject {
 public:
  explicit FilesPage(long long pumpSliceNs = DropEventPump::kDefaultSliceNs);

  // Sends lvFiles' viewport a real drop of `paths` as a file manager does (a uri-list),
  // then lets the deferred walk run. Returns whether the drop was accepted.
  bool Drop(const std::vector<std::string>& paths, bool runWalk = true);
  bool DropUriList(const QByteArray& uriList, bool runWalk = true);
  // Sends a key release to `target`, as the keyboard would.
  static void ReleaseKey(QWidget& target, int key,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Lets every posted event and zero timer run.
  static void Settle();

  void SetFileTypes(const QStringList& types);
  std::vector<std::string> Captions() const;
  void SelectRows(const std::vector<int>& rows);

  FileListModel model;  // outlives the view that shows it
  QWidget window;
  QTableView* lvFiles;
  QListWidget* lbFileTypes;
  QLineEdit* txtExtension;
  TFileDropper* dropper;
  DropEventPump pump;
  std::vector<std::string> reported;             // every file the drop target reported
  std::function<void(const std::string&)> hook;  // runs after the file is handled

 protected:
  // Stands in for the main window's lvFilesKeyUp and lbFileTypesKeyUp.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A file URL for `path`, every byte outside the unreserved set percent-encoded.
QByteArray FileUrl(const std::string& path);

}  // namespace quenvik::test
