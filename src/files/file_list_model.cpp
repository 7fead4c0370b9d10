#include "files/file_list_model.h"

#include <QString>
#include <algorithm>

#include "files/display_text.h"
#include "files/path_rules.h"

namespace quenvik {
namespace {

enum Column { kCaption = 0, kType, kFilename, kFolder, kColumnCount };

// Above this many separate runs of removed rows, one reset is cheaper than a signal per run.
constexpr std::size_t kMaxRemovalRuns = 64;

}  // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole) return {};
  const FileListEntry& entry = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case kCaption:
      return DisplayText(entry.Caption);
    case kType:
      return DisplayText(entry.Type);
    case kFilename:
      return DisplayText(entry.Filename);
    case kFolder:
      return DisplayText(entry.Folder);
    default:
      return {};
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kCaption:
      return QString();
    case kType:
      return QStringLiteral("Type");
    case kFilename:
      return QStringLiteral("Filename");
    case kFolder:
      return QStringLiteral("Folder");
    default:
      return {};
  }
}

void FileListModel::Append(const std::string& path, const std::string& type) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  rows_.push_back(FileListEntry{path, type, ExtractFileName(path), ExtractFileDir(path)});
  endInsertRows();
}

const FileListEntry& FileListModel::Entry(int row) const {
  return rows_.at(static_cast<std::size_t>(row));
}

void FileListModel::RemoveRows(std::vector<int> rows) {
  const int count = rowCount();
  std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  // Runs of consecutive rows, as [first, last].
  std::vector<std::pair<int, int>> runs;
  for (int row : rows) {
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }

  if (runs.size() <= kMaxRemovalRuns) {
    // From the last run to the first, so the earlier row numbers stay valid.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      beginRemoveRows({}, it->first, it->second);
      rows_.erase(rows_.begin() + it->first, rows_.begin() + it->second + 1);
      endRemoveRows();
    }
    return;
  }

  beginResetModel();
  std::vector<FileListEntry> kept;
  kept.reserve(rows_.size() - rows.size());
  auto removed = rows.begin();
  for (int row = 0; row < count; ++row) {
    if (removed != rows.end() && *removed == row) {
      ++removed;
      continue;
    }
    kept.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
  }
  rows_ = std::move(kept);
  endResetModel();
}

}  // namespace quenvik
