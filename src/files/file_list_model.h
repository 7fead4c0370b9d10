// The rows of the file list: one FileListEntry per listed movie, in order of addition.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace quenvik {

struct FileListEntry {
  std::string Caption;  // the full path's bytes, exactly as reported by the drop
  std::string Type;     // lower-cased extension with its dot
  std::string Filename;
  std::string Folder;
};

// Columns: 0 the caption (hidden by the main window), 1 "Type", 2 "Filename", 3 "Folder".
// Paths are shown through the locale's decoding; the bytes are kept for everything else.
class FileListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FileListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Appends a row for `path` with `type` as its Type (the caller's lower-cased extension).
  void Append(const std::string& path, const std::string& type);
  const FileListEntry& Entry(int row) const;
  // Removes the given rows (any order) as one update.
  void RemoveRows(std::vector<int> rows);

 private:
  std::vector<FileListEntry> rows_;
};

}  // namespace quenvik
