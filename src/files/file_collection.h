// What the main window's file-list and file-type handlers do, on the widgets they own.
#pragma once

#include <string>
#include <vector>

class QAbstractItemView;
class QLineEdit;
class QListWidget;

namespace quenvik {

class FileListModel;
class PathBatch;

// What a drop does with each file it reports: appends a row when the file's type is
// listed (matched as the list box's exact search does, letter case ignored). An empty entry
// matches nothing, so a file without an extension is never added. An extension that is not
// text in the locale's encoding is compared with an entry's bytes: those stored under
// Qt::UserRole while the entry's text still shows them (entries loaded from the settings
// file), else its text.
void AddDroppedFile(FileListModel& model, const QListWidget& lbFileTypes,
                    const std::string& filename);
// The same for a batch of files (TFileDropper::OnBatch): the types are read once for the
// batch, and the listed files become rows in one insertion.
void AddDroppedFiles(FileListModel& model, const QListWidget& lbFileTypes,
                     const PathBatch& filenames);
// Whether `filename`'s type is listed, as AddDroppedFile decides it.
bool FileTypeListed(const QListWidget& lbFileTypes, const std::string& filename);
// lvFilesKeyUp on Delete: removes every selected row as one update.
void RemoveSelectedFiles(QAbstractItemView& lvFiles, FileListModel& model);
// lbFileTypesKeyUp on Delete: removes the selected entry, if any; none is selected after.
void RemoveSelectedFileType(QListWidget& lbFileTypes);
// btnAddExtensionClick: prefixes "." when missing, appends the text as it stands, clears
// the edit. An empty edit adds nothing.
void AddFileType(QLineEdit& txtExtension, QListWidget& lbFileTypes);

// Lets the windows repaint and take input during a long drop, on a time slice: pending
// events are processed at the first file and then whenever the slice has passed since the
// last time, so the windows answer well within 50 ms while a walk runs. Rules that read the
// widgets at each file (such as the file types check) see every change made in between.
class DropEventPump {
 public:
  static constexpr long long kDefaultSliceNs = 10'000'000;  // 10 ms
  DropEventPump() = default;
  explicit DropEventPump(long long sliceNs) : sliceNs_(sliceNs) {}
  void AfterFile();  // call after every reported file
 private:
  long long lastPumpNs_ = 0;
  long long sliceNs_ = kDefaultSliceNs;
};

}  // namespace quenvik
