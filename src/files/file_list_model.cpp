/*
 * Presents each added path as a table row whose texts are derived from the path's bytes when read,
 * with a sheet state looked up lazily. Rows refer to path bytes held in paths_ and carry ids from
 * nextId_ that rise in row order, which lets RowOf binary-search them. The first read of a row
 * through Checked, and each SetState, stats the row's sheet file. RemoveRows releases each removed
 * path's bytes to the store and then calls CompactStorage, which copies the live paths into a
 * fresh store once the old one is wasteful.
 */
#include "files/file_list_model.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "files/display_text.h"
#include "files/path_rules.h"

namespace quenvik {
namespace {

// Above this many separate runs of removed rows, one reset is cheaper than a signal per run.
constexpr std::size_t kMaxRemovalRuns = 64;

// The sheet's modification time when a regular file is there (links followed), else -1.
std::int64_t SheetTimeOf(std::string_view moviePath) {
  struct stat st {};
  const std::string sheet = SheetFileName(moviePath);
  // A missing sheet, a failing stat, or a folder or device at the sheet's name all give -1, which
  // callers read as no sheet.
  if (::stat(sheet.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_mtime);
}

QString TimeText(std::int64_t secondsSinceEpoch) {
  // Uses the default locale's short date and time form, so the state text follows the user's
  // settings.
  return QLocale().toString(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch), QLocale::ShortFormat);
}

}  // namespace

std::string FileListEntry::Type() const { return LowerCaseAscii(ExtractFileExt(path_)); }

std::string_view FileListEntry::Filename() const {
  // For "/m/a.mkv" the last slash is at 2 and "a.mkv" follows; a path without a slash is its own
  // filename.
  const std::size_t sep = path_.rfind('/');
  return sep == std::string_view::npos ? path_ : path_.substr(sep + 1);
}

std::string FileListEntry::Folder() const { return CleanFolderText(ExtractFileDir(path_)); }

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no rows and, below, no columns.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  // Rows out of range give an empty value here instead of reaching Checked.
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  // Every role settles the row's sheet state first, even one that returns nothing, so a row's
  // first paint stats its sheet file.
  const FileListEntry& entry = Checked(static_cast<std::size_t>(index.row()));
  switch (role) {
    case Qt::DisplayRole:
      break;
    case Qt::DecorationRole:
      if (index.column() != kFilename) return {};
      return icons_[static_cast<std::size_t>(entry.State)];
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      // The tooltip and the accessible description share the state text on every column.
      return StateText(index.row());
    default:
      return {};
  }
  switch (index.column()) {
    case kCaption:
      return DisplayText(entry.Caption());
    case kType:
      return DisplayText(entry.Type());
    case kFilename:
      return DisplayText(entry.Filename());
    case kFolder:
      return DisplayText(entry.Folder());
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
      return tr("Type");
    case kFilename:
      return tr("Filename");
    case kFolder:
      return tr("Folder");
    default:
      return {};
  }
}

void FileListModel::Append(std::string_view path) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  // Each row takes the next id, so ids rise in row order, as RowOf's binary search requires.
  rows_.emplace_back(paths_.Add(path), nextId_++);
  endInsertRows();
}

template <typename PathOf>
void FileListModel::AppendEach(std::size_t count, PathOf path) {
  // An empty batch signals nothing: an insertion whose last row is before its first is not a valid
  // range.
  if (count == 0) return;
  const int first = rowCount();
  // For 3 paths after 10 rows, rows 10 to 12 are announced before any is added.
  beginInsertRows({}, first, first + static_cast<int>(count) - 1);
  for (std::size_t i = 0; i < count; ++i) rows_.emplace_back(paths_.Add(path(i)), nextId_++);
  endInsertRows();
}

void FileListModel::AppendRows(const std::vector<std::string_view>& paths) {
  AppendEach(paths.size(), [&paths](std::size_t i) { return paths[i]; });
}

void FileListModel::AppendRows(const PathBatch& batch, const std::vector<std::uint32_t>& which) {
  // `which` holds indices into `batch`, so only the chosen paths become rows, in the order of
  // `which`.
  AppendEach(which.size(), [&](std::size_t i) { return batch[which[i]]; });
}

int FileListModel::RowOf(RowId id) const {
  // Rows keep the order they were added in, so their ids rise from the first to the last.
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), id,
                                   [](const FileListEntry& e, RowId want) { return e.Id < want; });
  // An id past the last row, or one whose row was removed, gives -1, which SetState ignores.
  if (it == rows_.end() || it->Id != id) return -1;
  return static_cast<int>(it - rows_.begin());
}

void FileListModel::SetState(RowId id, SheetState state, const std::string& reason) {
  const int row = RowOf(id);
  if (row < 0) return;
  FileListEntry& entry = rows_[static_cast<std::size_t>(row)];
  // Marked checked, so a later read through Checked does not replace the state given here.
  entry.SheetChecked = true;
  entry.reason_.reset();
  if (state == SheetState::kMade || state == SheetState::kPresent ||
      state == SheetState::kUpToDate) {
    // A state that claims a sheet is confirmed by stat; when no regular file is there, the row
    // falls back to kNone.
    entry.SheetTime = SheetTimeOf(entry.path_);
    if (entry.SheetTime < 0) state = SheetState::kNone;
  } else if (state == SheetState::kFailed && !reason.empty()) {
    // A reason is kept only for a failure that has one; every other call leaves it cleared.
    entry.reason_ = std::make_unique<std::string>(reason);
  }
  entry.State = state;
  // One signal for the whole row, since the state shows in the icon and in every column's tooltip.
  Changed(row);
}

// Asking for kPresent makes SetState stat the sheet: the row ends up present with its time, or
// kNone.
void FileListModel::CheckSheet(RowId id) { SetState(id, SheetState::kPresent); }

void FileListModel::SetStateIcon(SheetState state, const QIcon& icon) {
  icons_[static_cast<std::size_t>(state)] = icon;
  // Only the filename column shows icons, so only that column is repainted.
  if (!rows_.empty()) emit dataChanged(index(0, kFilename), index(rowCount() - 1, kFilename));
}

QString FileListModel::StateText(int row) const {
  const FileListEntry& entry = Checked(static_cast<std::size_t>(row));
  switch (entry.State) {
    case SheetState::kNone:
    case SheetState::kCount:
      return tr("No sheet yet");
    case SheetState::kPresent:
      return tr("Sheet from %1").arg(TimeText(entry.SheetTime));
    case SheetState::kMaking:
      return tr("Making the sheet...");
    case SheetState::kMade:
      return tr("Sheet made %1").arg(TimeText(entry.SheetTime));
    case SheetState::kFailed:
      return tr("No sheet: %1").arg(DisplayText(entry.Reason()));
    case SheetState::kUpToDate:
      return tr("Up to date: sheet from %1").arg(TimeText(entry.SheetTime));
  }
  return {};
}

void FileListModel::Changed(int row) {
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

const FileListEntry& FileListModel::Entry(int row) const {
  // Negative rows are refused here, before the cast to size_t would turn -1 into a huge index.
  if (row < 0) throw std::out_of_range("FileListModel::Entry");
  return Checked(static_cast<std::size_t>(row));
}

const FileListEntry& FileListModel::Checked(std::size_t row) const {
  FileListEntry& entry = rows_.at(row);
  // Only the first read stats the sheet; after that the stored state stands until SetState changes
  // it.
  if (!entry.SheetChecked) {
    entry.SheetChecked = true;
    entry.SheetTime = SheetTimeOf(entry.path_);
    entry.State = entry.SheetTime >= 0 ? SheetState::kPresent : SheetState::kNone;
  }
  return entry;
}

void FileListModel::RemoveRows(std::vector<int> rows) {
  const int count = rowCount();
  // Rows outside the table are dropped and duplicates removed below, so a row selected through
  // overlapping ranges is removed once.
  std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  // Runs of consecutive rows, as [first, last].
  std::vector<std::pair<int, int>> runs;
  // For rows 2, 3, 4 and 7 the runs are [2,4] and [7,7].
  for (int row : rows) {
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }

  // Up to kMaxRemovalRuns runs each get their own removal signals; more than that take one reset.
  if (runs.size() <= kMaxRemovalRuns) {
    // From the last run to the first, so the earlier row numbers stay valid.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      beginRemoveRows({}, it->first, it->second);
      const auto first = rows_.begin() + it->first;
      const auto last = rows_.begin() + it->second + 1;
      // Each removed path's length is released to the store before its row is erased.
      for (auto row = first; row != last; ++row) paths_.Release(row->path_.size());
      rows_.erase(first, last);
      endRemoveRows();
    }
    CompactStorage();
    return;
  }

  beginResetModel();
  Rows kept;
  auto removed = rows.begin();
  // One pass over the sorted removed rows keeps the rest in their order, so their ids still rise.
  for (int row = 0; row < count; ++row) {
    if (removed != rows.end() && *removed == row) {
      ++removed;
      paths_.Release(rows_[static_cast<std::size_t>(row)].path_.size());
      continue;
    }
    kept.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
  }
  rows_.swap(kept);  // the removed rows go with the old pool
  CompactStorage();
  endResetModel();
}

void FileListModel::CompactStorage() {
  if (!paths_.Wasteful()) return;
  PathStore keptPaths;
  Rows keptRows;  // with a pool of its own: the old one goes with the old rows
  for (FileListEntry& entry : rows_) {
    // Each live path is copied into the new store, and the row then refers to the copy.
    entry.path_ = keptPaths.Add(entry.path_);
    keptRows.push_back(std::move(entry));
  }
  rows_.swap(keptRows);
  // The old store is replaced only after every row refers to the new one.
  paths_ = std::move(keptPaths);
}

}  // namespace quenvik
