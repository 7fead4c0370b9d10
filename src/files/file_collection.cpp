#include "files/file_collection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QStringDecoder>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <vector>

#include "files/display_text.h"
#include "files/file_list_model.h"
#include "files/path_rules.h"

namespace quenvik {
namespace {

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

// Whether a file type entry names `ext` (the lower-cased extension), as the list box's
// exact search does: whole texts, letter case ignored. An empty entry (only a hand-edited
// settings file has one) names nothing, so files without an extension are never added.
// The bytes an entry stands for: those it was filled with (kept under Qt::UserRole when it
// came from the settings file) while its text still shows them, else its text encoded.
std::string EntryBytes(const QListWidgetItem& entry) {
  return TextBytes(entry.text(), entry.data(Qt::UserRole).toByteArray());
}

bool FileTypeListed(const QListWidget& lbFileTypes, const std::string& ext) {
  if (ext.empty()) return false;
  QStringDecoder decode(QStringDecoder::System, QStringDecoder::Flag::Stateless);
  const QString shown = decode(QByteArrayView(ext.data(), static_cast<qsizetype>(ext.size())));
  const bool exact = !decode.hasError();
  for (int i = 0, n = lbFileTypes.count(); i < n; ++i) {
    const QString entry = lbFileTypes.item(i)->text();
    if (exact) {
      if (entry.compare(shown, Qt::CaseInsensitive) == 0) return true;
    } else {
      // An extension that is not text in the locale's encoding is matched on its bytes.
      if (LowerCaseAscii(EntryBytes(*lbFileTypes.item(i))) == ext) return true;
    }
  }
  return false;
}

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void ConfigureFileList(QTableView& lvFiles, FileListModel& model) {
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

  lvFiles.setColumnWidth(0, 1);  // the caption; the main window hides it at start
  lvFiles.setColumnWidth(1, 50);
  lvFiles.setColumnWidth(2, 250);
  lvFiles.setColumnWidth(3, 395);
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

void AddDroppedFile(FileListModel& model, const QListWidget& lbFileTypes,
                    const std::string& filename) {
  const std::string ext = LowerCaseAscii(ExtractFileExt(filename));
  if (FileTypeListed(lbFileTypes, ext)) model.Append(filename, ext);
}

void RemoveSelectedFiles(QAbstractItemView& lvFiles, FileListModel& model) {
  const QItemSelectionModel* selection = lvFiles.selectionModel();
  if (selection == nullptr) return;
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selection->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  model.RemoveRows(std::move(rows));
}

void RemoveSelectedFileType(QListWidget& lbFileTypes) {
  const QList<QListWidgetItem*> selected = lbFileTypes.selectedItems();
  if (selected.isEmpty()) return;
  delete lbFileTypes.takeItem(lbFileTypes.row(selected.front()));
  // The view selects the next entry by itself; like the platform's list box, leave none
  // selected, so a second Delete does not take another entry.
  lbFileTypes.clearSelection();
}

void AddFileType(QLineEdit& txtExtension, QListWidget& lbFileTypes) {
  // "Add" with nothing typed would add a lone "." that names no useful type: nothing.
  if (txtExtension.text().isEmpty()) return;
  if (!txtExtension.text().startsWith(QLatin1Char('.'))) {
    txtExtension.setText(QLatin1Char('.') + txtExtension.text());
  }
  lbFileTypes.addItem(txtExtension.text());
  txtExtension.clear();
}

void DropEventPump::AfterFile() {
  const long long now = NowNs();
  if (lastPumpNs_ != 0 && now - lastPumpNs_ < sliceNs_) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  lastPumpNs_ = NowNs();
}

}  // namespace quenvik
