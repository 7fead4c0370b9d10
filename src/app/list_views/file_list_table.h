// The file list's view: a table that leaves its visible rows alone while rows are appended
// out of sight. Qt lays out and repaints every visible row after any change in the number
// of rows, shaping each cell's text anew; a drop of thousands of files appends them in
// batches below the rows in view, where that work changed nothing the user sees (the
// scroll bar still shows the list growing).
#pragma once

#include <QMetaObject>
#include <QTableView>
#include <vector>

namespace quenvik {

class FileListTable final : public QTableView {
 public:
  using QTableView::QTableView;

  void setModel(QAbstractItemModel* model) override;
  void doItemsLayout() override;

 private:
  // What changed since the last layout.
  enum class Pending {
    kNothing,
    kAppendedOutOfSight,  // only rows appended below the visible ones
    kOther,               // anything that may change what is in view
  };

  void RowsAboutToBeInserted(int first);
  // The rows reach the bottom of the viewport: a row after them is out of sight. Only
  // known for rows of one fixed height, none hidden (false otherwise).
  bool ViewFull() const;

  Pending pending_ = Pending::kNothing;
  std::vector<QMetaObject::Connection> watching_;  // to the model's signals
};

}  // namespace quenvik
