/*
 * Builds the "Files/Folders" page: the file list with its model, the progress bar, the Generate
 * button, and the context menu that adds, removes and opens entries. The constructor makes only
 * the widgets. Link must follow before any file is added: it stores the links the page calls out
 * through, creates the dropper that every add path goes through, sets the state icons and builds
 * the menu. Files from a drop, from the Add dialogs or from AddPaths all reach the model through
 * the dropper's handlers. During a run, LockForRun refuses drops and UpdateActions disables the
 * actions that change the list.
 */
#include "app/window/files_page.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "app/list_views/file_list_table.h"
#include "app/list_views/file_list_views.h"
#include "app/widgets/sheet_state_icons.h"
#include "app/window/modal_dialogs.h"
#include "app/window/page_parts.h"
#include "app/window/show_in_folder.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/path_batch.h"
#include "files/path_rules.h"
#include "files/sheet_check.h"

namespace quenvik {

// The pump exists from the start, before Link installs the handlers that call it.
FilesPage::FilesPage(QTabWidget& tabs) : dropPump_(std::make_unique<DropEventPump>()) {
  setObjectName(QStringLiteral("TabSheet1"));
  tabs.addTab(this, tr("Files/Folders"));
  fileListCaption_ = CaptionLabel(
      this, "Label1", tr("File/Folder list (Drop movie files/folders in here.)"), 8, 8, 230);
  fileList_ = Place(new FileListTable(this), "lvFiles", 8, 28, 721, 185);
  model_ = new FileListModel(this);
  model_->setObjectName(QStringLiteral("FileList"));
  ConfigureFileList(*fileList_, *model_);
  progressCaption_ = CaptionLabel(this, "Label22", tr("Progress"), 8, 226, 42);
  progressBar_ = Place(new QProgressBar(this), "ProgressBar1", 56, 220, 537, 25);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  generateButton_ = Place(new QPushButton(tr("Generate"), this), "Button1", 600, 220, 129, 25);
  Caption(fileListCaption_, fileList_);
  Caption(progressCaption_, progressBar_);
  ChainTabOrder({fileList_, progressBar_, generateButton_});
  // Set after ChainTabOrder, so the bar keeps its place in the chain but takes no keyboard focus.
  progressBar_->setFocusPolicy(Qt::NoFocus);
}

FilesPage::~FilesPage() = default;

void FilesPage::Link(Links links) {
  links_ = std::move(links);
  dropper_ = new TFileDropper(this);
  dropper_->setObjectName(QStringLiteral("FileDropper1"));
  dropper_->SetDropSite(fileList_);
  dropper_->SetAllowDir(true);
  dropper_->SetSubFolders(true);
  // Single files are added one at a time, each followed by the pump's AfterFile.
  dropper_->SetOnDrop([this](TFileDropper*, const std::string& filename) {
    AddDroppedFile(*model_, *links_.fileTypes, filename);
    dropPump_->AfterFile();
  });
  // A drop from the desktop is walked off the window's thread and listed in batches.
  dropper_->SetOnBatch([this](TFileDropper*, const PathBatch& files) {
    AddDroppedFiles(*model_, *links_.fileTypes, files);
  });
  // A walk through many folders and few files still lets the windows repaint.
  dropper_->SetOnFolder([this] { dropPump_->AfterFile(); });
  dropper_->Attach();
  SetSheetStateIcons(*model_);
  BuildMenu();
  fileList_->installEventFilter(this);
}

void FilesPage::AddPaths(const std::vector<std::string>& paths) { dropper_->DropPaths(paths); }

void FilesPage::BuildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("FileListMenu"));
  addFilesAction_ = menu_->addAction(tr("Add Files..."), this, [this] { AddFiles(); });
  addFilesAction_->setObjectName(QStringLiteral("actAddFiles"));
  addFilesAction_->setShortcut(QKeySequence::Open);
  addFolderAction_ = menu_->addAction(tr("Add Folder..."), this, [this] { AddFolder(); });
  addFolderAction_->setObjectName(QStringLiteral("actAddFolder"));
  menu_->addSeparator();
  removeAction_ =
      menu_->addAction(tr("Remove"), this, [this] { RemoveSelectedFiles(*fileList_, *model_); });
  removeAction_->setObjectName(QStringLiteral("actRemove"));
  removeAction_->setShortcut(QKeySequence(Qt::Key_Delete));
  clearListAction_ = menu_->addAction(tr("Clear List"), this, [this] {
    // Lists every row index from 0 to rowCount - 1 (three rows give 0, 1, 2), so RemoveRows clears
    // the whole list.
    std::vector<int> rows(static_cast<std::size_t>(model_->rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    model_->RemoveRows(std::move(rows));
  });
  clearListAction_->setObjectName(QStringLiteral("actClearList"));
  menu_->addSeparator();
  openSheetAction_ = menu_->addAction(tr("Open Sheet"), this, [this] {
    const int row = MenuRow();
    // With no current row or no showSheet link nothing happens; a sheet that SheetCanBeShown
    // rejects is skipped too.
    if (row < 0 || !links_.showSheet) return;
    const std::string sheet = SheetFileName(model_->Entry(row).Caption());
    if (SheetCanBeShown(sheet)) links_.showSheet(sheet, std::string(model_->Entry(row).Caption()));
  });
  openSheetAction_->setObjectName(QStringLiteral("actOpenSheet"));
  showInFolderAction_ = menu_->addAction(tr("Show in Folder"), this, [this] {
    const int row = MenuRow();
    if (row < 0) return;
    const std::string path(model_->Entry(row).Caption());
    // Without a showInFolder link, the page opens the file manager itself and passes it the
    // dialogs link.
    if (links_.showInFolder) {
      links_.showInFolder(path);
    } else {
      ShowInFileManager(path, *links_.dialogs, window());
    }
  });
  showInFolderAction_->setObjectName(QStringLiteral("actShowInFolder"));

  fileList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(fileList_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowContextMenu(pos); });
}

int FilesPage::MenuRow() const {
  const QModelIndex current = fileList_->currentIndex();
  // A current index past the model's last row, or no current index at all, counts as no row: -1.
  return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

void FilesPage::UpdateActions() {
  const int row = MenuRow();
  // The actions that change the list follow the run; opening a sheet and showing a file in its
  // folder depend only on the current row.
  const bool idle = !Running();
  addFilesAction_->setEnabled(idle);
  addFolderAction_->setEnabled(idle);
  removeAction_->setEnabled(idle && fileList_->selectionModel()->hasSelection());
  clearListAction_->setEnabled(idle && model_->rowCount() > 0);
  openSheetAction_->setEnabled(row >= 0 &&
                               SheetCanBeShown(SheetFileName(model_->Entry(row).Caption())));
  showInFolderAction_->setEnabled(row >= 0);
}

void FilesPage::ShowContextMenu(const QPoint& pos) {
  // A click on a row acts on that row; the Menu key on the current one.
  const QModelIndex at = fileList_->indexAt(pos);
  // A right click on another row makes it current and the only selected row, so the menu acts on
  // what was clicked.
  if (at.isValid() && at.row() != MenuRow()) {
    fileList_->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  UpdateActions();
  // pos is in viewport coordinates, as customContextMenuRequested gives them for a scroll area.
  menu_->popup(fileList_->viewport()->mapToGlobal(pos));
}

void FilesPage::AddFiles() {
  if (Running()) return;
  OpenDialogRequest request;
  request.Title = tr("Add Files");
  // The movie types listed on the "Filetypes" page first, every file second; either way
  // the chosen files pass the same type check as a drop.
  QStringList patterns;
  for (int i = 0; i < links_.fileTypes->count(); ++i) {
    const QString type = links_.fileTypes->item(i)->text();
    // Entries of one character or none are skipped; ".avi" becomes "*.avi", so the defaults give
    // "Movies (*.avi *.mpg *.mpeg *.wmv)".
    if (type.size() > 1) patterns << QLatin1Char('*') + type;
  }
  request.Filters = {tr("Movies (%1)").arg(patterns.join(QLatin1Char(' '))), tr("All files (*)")};
  const std::vector<std::string> files = links_.dialogs->ChooseFiles(window(), request);
  // Chosen files go through the dropper just as dropped ones do.
  if (!files.empty()) dropper_->DropPaths(files);
}

void FilesPage::AddFolder() {
  if (Running()) return;
  if (const std::optional<std::string> folder =
          links_.dialogs->ChooseFolder(window(), tr("Add Folder"))) {
    // A chosen folder also goes through the dropper, which walks its subfolders as Link set it to.
    dropper_->DropPaths({*folder});
  }
}

void FilesPage::ShowButtonState(ButtonState state) {
  switch (state) {
    case ButtonState::kGenerate:
      generateButton_->setText(tr("Generate"));
      generateButton_->setEnabled(true);
      break;
    case ButtonState::kStop:
      generateButton_->setText(tr("Stop"));
      generateButton_->setEnabled(true);
      break;
    case ButtonState::kStopping:
      // Until the last tool has ended.
      generateButton_->setText(tr("Stopping..."));
      // The button takes no press until the state changes again.
      generateButton_->setEnabled(false);
      break;
  }
}

void FilesPage::StartProgress(int total) {
  // A total of 0 gives the range 0 to 1 rather than 0 to 0, which QProgressBar would show as a
  // busy indicator.
  progressBar_->setMaximum(std::max(total, 1));
  progressBar_->setMinimum(0);
  progressBar_->setValue(0);
}

void FilesPage::ShowProgress(int done) { progressBar_->setValue(done); }

void FilesPage::LockForRun(bool lock) {
  // Drops land on the viewport, so refusing them there stops new files from arriving during a run.
  fileList_->viewport()->setAcceptDrops(!lock);
  UpdateActions();
}

bool FilesPage::StaysEnabledInRun(const QWidget* widget) const {
  return widget == fileList_ || widget == progressBar_;
}

bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fileList_ && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // During a run the list is read-only.
    if (!key->isAutoRepeat() && key->key() == Qt::Key_Delete && !Running()) {
      RemoveSelectedFiles(*fileList_, *model_);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quenvik
