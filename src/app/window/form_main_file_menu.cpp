// The file list's context menu: adding movies without dragging, and acting on a row.
#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/window/form_main.h"
#include "app/window/modal_dialogs.h"
#include "app/window/show_in_folder.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/path_rules.h"
#include "files/sheet_check.h"

namespace quenvik {

// ui_.lvFiles and FileList must already exist. The view's context-menu policy and signal are set
// at the end of this method, and every action's lambda dereferences FileList when it fires.
void TForm1::BuildFileListMenu() {
  ui_.FileListMenu = new QMenu(this);
  ui_.FileListMenu->setObjectName(QStringLiteral("FileListMenu"));
  ui_.actAddFiles =
      ui_.FileListMenu->addAction(tr("Add Files..."), this, [this] { AddFilesClick(); });
  ui_.actAddFiles->setShortcut(QKeySequence::Open);
  ui_.actAddFolder =
      ui_.FileListMenu->addAction(tr("Add Folder..."), this, [this] { AddFolderClick(); });
  ui_.FileListMenu->addSeparator();
  ui_.actRemove = ui_.FileListMenu->addAction(
      tr("Remove"), this, [this] { RemoveSelectedFiles(*ui_.lvFiles, *FileList); });
  ui_.actRemove->setShortcut(QKeySequence(Qt::Key_Delete));
  ui_.actClearList = ui_.FileListMenu->addAction(tr("Clear List"), this, [this] {
    // Collects every row index and removes them in one call. For example, 3 rows give {0, 1, 2}.
    // UpdateFileListActions disables this action while the list is empty.
    std::vector<int> rows(static_cast<std::size_t>(FileList->rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    FileList->RemoveRows(std::move(rows));
  });
  ui_.FileListMenu->addSeparator();
  ui_.actOpenSheet = ui_.FileListMenu->addAction(tr("Open Sheet"), this, [this] {
    // showSheet_ may be empty, in which case nothing opens. SheetCanBeShown is asked again at the
    // moment the action fires, not only when the menu was enabled.
    const int row = MenuRow();
    if (row < 0 || !showSheet_) return;
    const std::string sheet = SheetFileName(FileList->Entry(row).Caption);
    if (SheetCanBeShown(sheet)) showSheet_(sheet, FileList->Entry(row).Caption);
  });
  ui_.actShowInFolder = ui_.FileListMenu->addAction(tr("Show in Folder"), this, [this] {
    const int row = MenuRow();
    if (row < 0) return;
    const std::string& path = FileList->Entry(row).Caption;
    // When a ShowInFolder callback is set, it replaces ShowInFileManager completely.
    if (setup_.ShowInFolder) {
      setup_.ShowInFolder(path);
    } else {
      ShowInFileManager(path, *setup_.Dialogs, this);
    }
  });

  // The shortcuts shown in the menu work while it is closed: Ctrl+O anywhere in the
  // window (the Delete key keeps its own handler on the list).
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, [this] { AddFilesClick(); });

  // With this policy, the view emits the click position in its viewport's coordinates, which is
  // why the popup maps the position from the viewport.
  ui_.lvFiles->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_.lvFiles, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { lvFilesContextMenu(pos); });
}

// The row check also rejects a current index that points past the model's end. For example, with 3
// rows a current row of 2 gives 2, while no current index gives -1.
int TForm1::MenuRow() const {
  const QModelIndex current = ui_.lvFiles->currentIndex();
  return current.isValid() && current.row() < FileList->rowCount() ? current.row() : -1;
}

// This runs before each popup. Adding, removing and clearing are off while a run is going. Remove
// depends on the selection, not on the current row.
void TForm1::UpdateFileListActions() {
  const int row = MenuRow();
  const bool idle = !Running();
  ui_.actAddFiles->setEnabled(idle);
  ui_.actAddFolder->setEnabled(idle);
  ui_.actRemove->setEnabled(idle && ui_.lvFiles->selectionModel()->hasSelection());
  ui_.actClearList->setEnabled(idle && FileList->rowCount() > 0);
  ui_.actOpenSheet->setEnabled(row >= 0 &&
                               SheetCanBeShown(SheetFileName(FileList->Entry(row).Caption)));
  ui_.actShowInFolder->setEnabled(row >= 0);
}

void TForm1::lvFilesContextMenu(const QPoint& pos) {
  // A click on a row acts on that row; the Menu key on the current one.
  const QModelIndex at = ui_.lvFiles->indexAt(pos);
  // A right click on a row other than the current one makes it the only selected row, so Remove
  // and the row actions agree. A click on the current row keeps a selection of several rows. A
  // click on empty space changes nothing.
  if (at.isValid() && at.row() != MenuRow()) {
    ui_.lvFiles->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  UpdateFileListActions();
  ui_.FileListMenu->popup(ui_.lvFiles->viewport()->mapToGlobal(pos));
}

void TForm1::AddFilesClick() {
  // The Ctrl+O QShortcut fires even while actAddFiles is disabled, so the run check is repeated
  // here.
  if (Running()) return;
  OpenDialogRequest request;
  request.Title = tr("Add Files");
  // The movie types listed on the "Filetypes" page first, every file second; either way
  // the chosen files pass the same type check as a drop.
  QStringList patterns;
  // Entries of one character or less are skipped. For example, ".avi" gives "*.avi", so the filter
  // becomes "Movies (*.avi *.mpg ...)".
  for (int i = 0; i < ui_.lbFileTypes->count(); ++i) {
    const QString type = ui_.lbFileTypes->item(i)->text();
    if (type.size() > 1) patterns << QLatin1Char('*') + type;
  }
  request.Filters = {tr("Movies (%1)").arg(patterns.join(QLatin1Char(' '))), tr("All files (*)")};
  // A cancelled dialog yields no files, and nothing is dropped.
  const std::vector<std::string> files = setup_.Dialogs->ChooseFiles(this, request);
  if (!files.empty()) FileDropper1->DropPaths(files);
}

void TForm1::AddFolderClick() {
  if (Running()) return;
  // A cancelled dialog returns no folder. A chosen folder goes to DropPaths like a single dropped
  // path.
  if (const std::optional<std::string> folder =
          setup_.Dialogs->ChooseFolder(this, tr("Add Folder"))) {
    FileDropper1->DropPaths({*folder});
  }
}

}  // namespace quenvik
