// What the main window's file-list and file-type handlers do, on the widgets they own.
#pragma once

#include <string>

class QAbstractItemView;
class QLineEdit;
class QListWidget;
class QTableView;

namespace quenvik {

class FileListModel;

// Gives lvFiles its report look: columns and widths, grid lines, whole-row multiple
// selection, not editable, headers not clickable, no sorting.
void ConfigureFileList(QTableView& lvFiles, FileListModel& model);
// Gives lbFileTypes its 8 columns and single selection.
void ConfigureFileTypesList(QListWidget& lbFileTypes);

// FileDropper1Drop steps 1-4: appends a row when the file's type is listed.
void AddDroppedFile(FileListModel& model, const QListWidget& lbFileTypes,
                    const std::string& filename);
// lvFilesKeyUp on Delete: removes every selected row as one update.
void RemoveSelectedFiles(QAbstractItemView& lvFiles, FileListModel& model);
// lbFileTypesKeyUp on Delete: removes the selected entry, if any.
void RemoveSelectedFileType(QListWidget& lbFileTypes);
// btnAddExtensionClick.
void AddFileType(QLineEdit& txtExtension, QListWidget& lbFileTypes);

// Lets the windows repaint and take input during a long drop, on a time slice.
class DropEventPump {
 public:
  void AfterFile();  // call after every reported file
 private:
  long long lastPumpNs_ = 0;
};

}  // namespace quenvik
