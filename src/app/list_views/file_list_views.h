// The look of the main window's two lists: the file list as a report with whole-row
// selection, and the file types in columns.
#pragma once

class QAbstractItemView;
class QListWidget;
class QTableView;

namespace quenvik {

class FileListModel;

// Gives lvFiles `model` and its report look: column widths, grid lines, whole-row multiple
// selection, not editable, headers not clickable, no sorting.
void ConfigureFileList(QTableView& lvFiles, FileListModel& model);
// Draws the view's selection only while it has the focus (inactive rows look unselected),
// from the current colour scheme; run again when the scheme changes.
void KeepSelectionToFocus(QAbstractItemView& view);
// Gives lbFileTypes its 8 columns and single selection.
void ConfigureFileTypesList(QListWidget& lbFileTypes);

}  // namespace quenvik
