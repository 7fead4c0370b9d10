#include "app/list_views/file_list_views.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

#include "files/file_list_model.h"

namespace quenvik {
namespace {

struct ColumnWidth {
  FileListModel::Column column;
  int width;
};

// The caption column keeps a pixel here; the main window hides it at start.
constexpr ColumnWidth kFileListWidths[] = {
    {FileListModel::kCaption, 1},
    {FileListModel::kType, 50},
    {FileListModel::kFilename, 250},
    {FileListModel::kFolder, 395},
};

// The list's column header. Qt sizes a section for its bold, highlighted look, which this
// header never shows (it highlights no section and sorts by none): measured in the font it
// is drawn in, the header needs no bold face, and the window's first showing loads none.
class FileListHeader final : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override {
    if (model() == nullptr || isSectionHidden(logicalIndex)) return {};
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    option.fontMetrics = fontMetrics();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
  }
};

constexpr int kFileTypeColumns = 8;
constexpr int kFileTypeItemHeight = 13;

// Keeps lbFileTypes in kFileTypeColumns columns of equal width whatever its size: items
// run top to bottom, then on in the next column, scrolling sideways when they overflow.
class ColumnsKeeper final : public QObject {
 public:
  explicit ColumnsKeeper(QListWidget& list)
      : QObject(&list), list_(list), viewport_(list.viewport()) {
    viewport_->installEventFilter(this);
    Apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the viewport's pointer is compared: the list may be half destroyed by now.
    if (watched == viewport_ && event->type() == QEvent::Resize) Apply();
    return false;
  }

 private:
  void Apply() {
    const int width = std::max(1, viewport_->width() / kFileTypeColumns);
    const int height = kFileTypeItemHeight;
    if (list_.gridSize() != QSize(width, height)) list_.setGridSize(QSize(width, height));
  }

  QListWidget& list_;
  QWidget* viewport_;
};

}  // namespace

void ConfigureFileList(QTableView& lvFiles, FileListModel& model) {
  lvFiles.setHorizontalHeader(new FileListHeader(Qt::Horizontal, &lvFiles));
  lvFiles.setModel(&model);
  lvFiles.setShowGrid(true);
  lvFiles.setSelectionBehavior(QAbstractItemView::SelectRows);
  lvFiles.setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvFiles.setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvFiles.setSortingEnabled(false);
  lvFiles.setWordWrap(false);
  lvFiles.setCornerButtonEnabled(false);
  // One tab stop: Tab leaves the list for the next control instead of moving the current
  // cell (and with it the selection, which opens the viewer).
  lvFiles.setTabKeyNavigation(false);

  KeepSelectionToFocus(lvFiles);

  QHeaderView* header = lvFiles.horizontalHeader();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setSortIndicatorShown(false);
  header->setStretchLastSection(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // A report list has no row numbers; fixed row heights keep long lists cheap.
  QHeaderView* rows = lvFiles.verticalHeader();
  rows->setVisible(false);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(lvFiles.fontMetrics().height() + 4);

  for (const ColumnWidth& c : kFileListWidths) lvFiles.setColumnWidth(c.column, c.width);
}

void KeepSelectionToFocus(QAbstractItemView& view) {
  // From the application's palette, which is already the new one while a change of
  // colour scheme still travels through the widgets.
  const QPalette scheme = QApplication::palette(&view);
  QPalette palette = view.palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   scheme.color(QPalette::Inactive, QPalette::Base));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   scheme.color(QPalette::Inactive, QPalette::Text));
  view.setPalette(palette);
}

void ConfigureFileTypesList(QListWidget& lbFileTypes) {
  lbFileTypes.setSelectionMode(QAbstractItemView::SingleSelection);
  lbFileTypes.setSortingEnabled(false);
  lbFileTypes.setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbFileTypes.setViewMode(QListView::ListMode);
  lbFileTypes.setFlow(QListView::TopToBottom);
  lbFileTypes.setWrapping(true);
  lbFileTypes.setResizeMode(QListView::Adjust);
  lbFileTypes.setUniformItemSizes(true);
  new ColumnsKeeper(lbFileTypes);
}

}  // namespace quenvik
