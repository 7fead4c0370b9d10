#include "app/list_views/file_list_table.h"

#include <QAbstractItemModel>
#include <QHeaderView>

namespace quenvik {

void FileListTable::setModel(QAbstractItemModel* newModel) {
  if (newModel == model()) return;
  // Only this class's own connections: the view's are its own business.
  for (const QMetaObject::Connection& c : watching_) disconnect(c);
  watching_.clear();
  QTableView::setModel(newModel);
  pending_ = Pending::kOther;
  if (newModel == nullptr) return;
  watching_.push_back(connect(newModel, &QAbstractItemModel::rowsAboutToBeInserted, this,
                              [this](const QModelIndex& parent, int first, int) {
                                if (parent.isValid()) return;
                                RowsAboutToBeInserted(first);
                              }));
  const auto other = [this] { pending_ = Pending::kOther; };
  for (const auto signal :
       {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::columnsAboutToBeInserted,
        &QAbstractItemModel::columnsAboutToBeRemoved}) {
    watching_.push_back(connect(newModel, signal, this, other));
  }
  watching_.push_back(connect(newModel, &QAbstractItemModel::rowsAboutToBeMoved, this, other));
  watching_.push_back(connect(newModel, &QAbstractItemModel::columnsAboutToBeMoved, this, other));
  watching_.push_back(connect(newModel, &QAbstractItemModel::modelAboutToBeReset, this, other));
  watching_.push_back(connect(newModel, &QAbstractItemModel::layoutAboutToBeChanged, this, other));
}

void FileListTable::RowsAboutToBeInserted(int first) {
  const bool appended = first == model()->rowCount() && first > 0;
  if (appended && ViewFull() && pending_ != Pending::kOther) {
    pending_ = Pending::kAppendedOutOfSight;
  } else {
    pending_ = Pending::kOther;
  }
}

bool FileListTable::ViewFull() const {
  // Worked out from the rows' one height: asking the header where a row lies makes it
  // place every row again after each insertion, which row by row costs time squared.
  const QHeaderView* rows = verticalHeader();
  if (rows->sectionResizeMode(0) != QHeaderView::Fixed || rows->hiddenSectionCount() != 0) {
    return false;
  }
  const long long bottom =
      static_cast<long long>(model()->rowCount()) * rows->defaultSectionSize() - rows->offset();
  return bottom >= viewport()->height();
}

void FileListTable::doItemsLayout() {
  const Pending pending = pending_;
  pending_ = Pending::kNothing;
  if (pending == Pending::kAppendedOutOfSight && isVisible()) {
    // What the full layout does, less the repaint of the rows in view: the scroll bars
    // take the new rows in.
    updateGeometries();
    return;
  }
  QTableView::doItemsLayout();
}

}  // namespace quenvik
