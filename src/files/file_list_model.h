// The rows of the file list: one FileListEntry per listed movie, in order of addition.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/node_pool.h"
#include "files/path_batch.h"
#include "files/path_store.h"

namespace quenvik {

// The state of a row's sheet, as the row shows it. New states go before kCount.
enum class SheetState {
  kNone,      // no sheet yet
  kPresent,   // a sheet was there when the row was added or last checked
  kMaking,    // the row's tool is running
  kMade,      // made by a tool of this program run
  kFailed,    // the row's tool failed or could not start
  kUpToDate,  // passed over by a run: the sheet was up to date for its options
  kCount
};
inline constexpr std::size_t kSheetStateCount = static_cast<std::size_t>(SheetState::kCount);

// A row's identity, kept while rows before it come and go; never reused.
using RowId = std::uint64_t;

// One row. Only the path is stored (its bytes kept by the model): what the row shows of it
// is derived on each read, so a drop of tens of thousands of files costs no allocation per
// row.
class FileListEntry {
 public:
  FileListEntry() = default;
  FileListEntry(std::string_view path, RowId id) : Id(id), path_(path) {}

  // The full path's bytes, exactly as reported by the drop; valid until rows are removed.
  std::string_view Caption() const { return path_; }
  // The lower-cased extension with its dot ("" when there is none).
  std::string Type() const;
  // Everything after the path's last "/".
  std::string_view Filename() const;
  // The folder as shown: no doubled separators, no "." steps.
  std::string Folder() const;
  // kFailed: why, as the tool or the launcher said it ("" in every other state).
  std::string_view Reason() const { return reason_ ? std::string_view(*reason_) : ""; }

  RowId Id = 0;  // rising with every row added
  SheetState State = SheetState::kNone;
  // The sheet is looked for when the row is first read, not while a drop of thousands of
  // files adds it: a look costs a path lookup per row.
  bool SheetChecked = false;
  std::int64_t SheetTime = 0;  // kPresent, kMade: the sheet's modification time, s since 1970

 private:
  friend class FileListModel;
  std::string_view path_;
  std::unique_ptr<std::string> reason_;  // only while failed: most rows never are
};

// Paths are shown through the locale's decoding; the bytes are kept for everything else.
// Each row shows the state of its sheet: an icon before the file name, and a text (the
// reason of a failure, or the sheet's time) as the tooltip and accessible description.
class FileListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The columns, in order: the caption (the full path; the main window hides it), "Type",
  // "Filename", "Folder".
  enum Column { kCaption = 0, kType, kFilename, kFolder, kColumnCount };

  explicit FileListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Appends a row for `path`; its state is kPresent when its sheet is there, else kNone
  // (looked up when the row is first read).
  void Append(std::string_view path);
  // Appends a row for each path, in order, as one insertion.
  void AppendRows(const std::vector<std::string_view>& paths);
  // Appends a row for each of the batch's paths at `which` (indices into it), in order.
  void AppendRows(const PathBatch& batch, const std::vector<std::uint32_t>& which);
  const FileListEntry& Entry(int row) const;

  // The row of `id`, or -1 when it was removed.
  int RowOf(RowId id) const;
  // Sets the state of the row `id` (nothing when it is gone). kMade, kPresent and kUpToDate
  // read the sheet's time and fall back to kNone where no sheet is there; `reason` is for kFailed.
  void SetState(RowId id, SheetState state, const std::string& reason = {});
  // kPresent or kNone, as the row's sheet is there or not now.
  void CheckSheet(RowId id);
  // The icon rows of `state` show (none by default).
  void SetStateIcon(SheetState state, const QIcon& icon);
  // The text of the row's state: tooltip and accessible description.
  QString StateText(int row) const;
  // Removes the given rows (any order) as one update.
  void RemoveRows(std::vector<int> rows);

 private:
  void Changed(int row);
  // Appends `count` rows as one insertion, the path of the i-th from `path(i)`.
  template <typename PathOf>
  void AppendEach(std::size_t count, PathOf path);
  // Gives back the memory of removed rows once their paths outweigh those still listed.
  void CompactStorage();
  // The row as read: its first read looks for its sheet.
  const FileListEntry& Checked(std::size_t row) const;

  // A deque: a drop of tens of thousands of rows appends without ever moving the rows
  // already there, its nodes from a pool rather than one heap allocation each.
  using Rows = std::deque<FileListEntry, NodePoolAllocator<FileListEntry>>;
  // Mutable for the sheet check on first read only.
  mutable Rows rows_;
  PathStore paths_;  // the rows' path bytes
  RowId nextId_ = 1;
  std::array<QIcon, kSheetStateCount> icons_;
};

}  // namespace quenvik
