// TForm1: creation, closing and the handlers of the controls.
#include "app/window/form_main.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "app/desktop/run_progress_display.h"
#include "app/run/generate_run.h"
#include "app/run/tool_queue.h"
#include "app/viewer/form_viewer.h"
#include "app/viewer/sheet_row_step.h"
#include "app/widgets/sheet_state_icons.h"
#include "app/widgets/top_most.h"
#include "app/widgets/value_labels.h"
#include "app/window/modal_dialogs.h"
#include "app/window/slider_rows.h"
#include "engine/tool_path.h"
#include "files/display_text.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/path_rules.h"
#include "files/sheet_check.h"

namespace quenvik {

namespace {

std::vector<int> RowsOf(const QItemSelection& selection) {
  std::set<int> rows;
  for (const QModelIndex& index : selection.indexes()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

}  // namespace

TForm1::TForm1(Form1Setup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), dropPump_(std::make_unique<DropEventPump>()) {
  BuildWindow();

  FileDropper1 = new TFileDropper(this);
  FileDropper1->setObjectName(QStringLiteral("FileDropper1"));
  FileDropper1->SetDropSite(ui_.lvFiles);
  FileDropper1->SetAllowDir(true);
  FileDropper1->SetSubFolders(true);
  FileDropper1->SetOnDrop([this](TFileDropper* sender, const std::string& filename) {
    FileDropper1Drop(sender, filename);
  });
  // A drop from the desktop is walked off the window's thread and listed in batches.
  FileDropper1->SetOnBatch([this](TFileDropper*, std::vector<std::string>& files) {
    AddDroppedFiles(*FileList, *ui_.lbFileTypes, files);
  });
  // A walk through many folders and few files still lets the windows repaint.
  FileDropper1->SetOnFolder([this] { dropPump_->AfterFile(); });
  FileDropper1->Attach();

  AppExec1.SetWait(true);
  AppExec1.SetTexts(TranslatedTexts());
  AppExec1.SetWindowState(TWindowState::wsMinimized);
  ToolQueue1 = new ToolQueue(ToolQueue::DefaultBound(), this);
  ToolQueue1->setObjectName(QStringLiteral("ToolQueue1"));
  connect(ToolQueue1, &ToolQueue::Changed, this, [this] { UpdateGenerateButton(); });
  SetSheetStateIcons(*FileList);

  // The run's progress in the title and the task bar, and word of a long run's end.
  progressDisplay_ = new RunProgressDisplay(this);
  connect(this, &TForm1::runCreated, progressDisplay_, [this](GenerateRun* run) {
    connect(run, &GenerateRun::started, progressDisplay_,
            [this](int total) { progressDisplay_->RunStarted(total); });
    connect(run, &GenerateRun::progressed, progressDisplay_,
            [this](int done, int total) { progressDisplay_->RunProgressed(done, total); });
  });

  TopMost1 = new TTopMost(this);
  TopMost1->setObjectName(QStringLiteral("TopMost1"));
  TopMost1->SetOnTop(false);  // the value the window is built with

  BuildFileListMenu();
  ConnectHandlers();
  FormCreate();
}

TForm1::~TForm1() {
  // The handlers must not run on a window that is half gone.
  disconnect(ui_.lvFiles->selectionModel(), nullptr, this, nullptr);
  viewer_ = nullptr;
  // While the window is still whole, so that leaving the top-most state acts on it.
  delete TopMost1;
  TopMost1 = nullptr;
}

void TForm1::ConnectHandlers() {
  for (const SliderRow& row : kSliderRows) {
    connect(ui_.*row.slider.member, &QSlider::valueChanged, this,
            [this, &row] { SliderChange(row); });
  }

  // toggled: raised by a click and by a change of state from the program alike.
  connect(ui_.chkAddTitle, &QCheckBox::toggled, this, [this] { chkAddTitleClick(); });
  connect(ui_.chkTop, &QCheckBox::toggled, this, [this] { chkTopClick(); });
  connect(ui_.chkUseFont, &QCheckBox::toggled, this, [this] { chkUseFontClick(); });
  connect(ui_.chkSync, &QCheckBox::toggled, this, [this] { chkSyncClick(); });

  connect(ui_.btnBrowseMTN, &QPushButton::clicked, this, [this] { btnBrowseMTNClick(); });
  connect(ui_.Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui_.txtPlayer, &QLineEdit::textChanged, this, [this] { emit playerCommandChanged(); });
  connect(ui_.btnAddExtension, &QPushButton::clicked, this, [this] { btnAddExtensionClick(); });

  // One call per row whose state changed: deselections first, so that moving from one
  // row to another ends with the second row's sheet shown.
  connect(ui_.lvFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const int row : RowsOf(deselected)) lvFilesSelectItem(row, false);
            for (const int row : RowsOf(selected)) lvFilesSelectItem(row, true);
          });

  ui_.lvFiles->installEventFilter(this);
  ui_.lbFileTypes->installEventFilter(this);
  ui_.lColumns->installEventFilter(this);
  ui_.txtExecutable->installEventFilter(this);
}

void TForm1::SetViewer(
    QWidget* viewer,
    std::function<void(const std::string& sheet, const std::string& movie)> showSheet) {
  viewer_ = viewer;
  showSheet_ = std::move(showSheet);
}

void TForm1::SelectNeighbourSheet(int step) {
  const QModelIndex current = ui_.lvFiles->currentIndex();
  const std::optional<int> row = RowWithSheet(
      current.isValid() ? current.row() : -1, step, FileList->rowCount(),
      [this](int r) { return SheetCanBeShown(SheetFileName(FileList->Entry(r).Caption)); });
  if (!row) return;
  const QModelIndex target = FileList->index(*row, 1);
  ui_.lvFiles->selectionModel()->setCurrentIndex(
      target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ui_.lvFiles->scrollTo(target);
}

void TForm1::LinkViewer(TFormViewer& viewer) {
  SetViewer(&viewer, [&viewer](const std::string& sheet, const std::string& movie) {
    viewer.ShowSheet(sheet, movie);
  });
  viewer.SetPlayerCommand(PlayerCommandText());
  connect(this, &TForm1::playerCommandChanged, &viewer,
          [this, &viewer] { viewer.SetPlayerCommand(PlayerCommandText()); });
  connect(&viewer, &TFormViewer::nextSheetRequested, this, [this] { SelectNeighbourSheet(1); });
  connect(&viewer, &TFormViewer::previousSheetRequested, this,
          [this] { SelectNeighbourSheet(-1); });
  viewer.SetMessageHandler([this, shownOn = QPointer<QWidget>(&viewer)](const QString& text) {
    setup_.Dialogs->ShowMessage(shownOn, text.toLocal8Bit().toStdString());
  });
}

std::string TForm1::PlayerCommandText() const { return ui_.txtPlayer->text().toStdString(); }

void TForm1::SetExecutableText(const std::string& path) {
  executable_ = path;
  ui_.txtExecutable->setText(DisplayText(path));
}

void TForm1::FormCreate() {
  ui_.PageControl1->setCurrentIndex(0);
  ui_.lvFiles->setColumnWidth(FileListModel::kCaption, 0);
  AppDir = setup_.AppDir;
  const SettingsPlace place = setup_.LocateSettings(AppDir);
  IniFile = place.IniFile;
  ShippedIniFile = place.ShippedDefaults;
  LoadFontTable();
  LoadSettings();
  for (const SliderRow& row : kSliderRows) SliderChange(row);
  chkAddTitleClick();
  chkTopClick();
  chkUseFontClick();
  if (!FileExists(executable_)) {
    // A stored path that went stale when the program was moved or installed elsewhere:
    // the tool beside the program is taken without asking (and stored at the close).
    const std::string beside = AppDir + "mtn.exe";
    if (FileExists(beside)) {
      SetExecutableText(beside);
    } else {
      btnBrowseMTNClick();
    }
  }
}

void TForm1::FormClose() {
  // Nothing more is reported to a window that is gone; a walk in progress ends here. (A
  // run has ended before: a close during one waits for its end.)
  closed_ = true;
  FileDropper1->StopWalks();
  const QModelIndexList selected = ui_.lvFiles->selectionModel()->selectedRows();
  if (!selected.isEmpty()) {
    const auto first = std::min_element(
        selected.begin(), selected.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    ui_.lvFiles->selectionModel()->select(
        *first, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
  CloseViewer();
  try {
    SaveSettings();
  } catch (const std::exception& failure) {
    // Reported, and the window closes all the same: the old file is still whole, and
    // refusing to close would leave the user no way out of a read-only folder.
    ShowMessage(failure.what());
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A close during a run stops it; the window closes as soon as the run has ended (at
  // most the stop's grace period later, as the tools are killed then).
  if (Running()) {
    closeAfterRun_ = true;
    StopRun();
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TForm1::showEvent(QShowEvent* event) {
  closed_ = false;
  if (!centred_) {
    centred_ = true;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QWidget::showEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (IsSchemeChange(event->type())) ScheduleColourScheme();
  QWidget::changeEvent(event);
}

bool TForm1::IsSchemeChange(QEvent::Type type) {
  return type == QEvent::PaletteChange || type == QEvent::StyleChange ||
         type == QEvent::ThemeChange || type == QEvent::ApplicationPaletteChange;
}

void TForm1::ScheduleColourScheme() {
  // Palette changes also arrive while the window is being built, before its controls
  // exist, and while the colours are being set. A platform theme's change reaches the
  // widgets one by one, in no set order: the colours are set now and once more when the
  // change has reached them all.
  if (!built_ || applyingScheme_) return;
  ApplyColourSchemeNow();
  if (schemePending_) return;
  schemePending_ = true;
  QTimer::singleShot(0, this, [this] {
    schemePending_ = false;
    ApplyColourSchemeNow();
  });
}

void TForm1::ApplyColourSchemeNow() {
  applyingScheme_ = true;
  ApplyColourScheme();
  chkAddTitleClick();  // the title field's colours follow the scheme too
  applyingScheme_ = false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The coloured controls hear of a new palette or style even when the window does not.
  if (IsSchemeChange(event->type()) && watched != ui_.lvFiles && watched != ui_.lbFileTypes) {
    ScheduleColourScheme();
  }
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) {
      if (watched == ui_.lvFiles) lvFilesKeyUp(key->key());
      if (watched == ui_.lbFileTypes) lbFileTypesKeyUp(key->key());
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::SliderChange(const SliderRow& row) {
  (ui_.*row.valueLabel.member)
      ->setText(ValueLabelText(SettingOf(row), (ui_.*row.slider.member)->value()));
}

void TForm1::chkAddTitleClick() {
  ui_.txtTitle->setEnabled(ui_.chkAddTitle->isChecked());
  // Window colour when enabled, button face when not, in every state of the edit.
  const QPalette system = QApplication::palette();
  const QColor colour = ui_.txtTitle->isEnabled()
                            ? system.color(QPalette::Active, QPalette::Base)
                            : system.color(QPalette::Active, QPalette::Button);
  QPalette palette = ui_.txtTitle->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, colour);
  }
  ui_.txtTitle->setPalette(palette);
}

void TForm1::chkTopClick() { TopMost1->SetOnTop(ui_.chkTop->isChecked()); }

void TForm1::chkUseFontClick() { ui_.cbFonts->setEnabled(ui_.chkUseFont->isChecked()); }

void TForm1::chkSyncClick() { AppExec1.SetWait(!ui_.chkSync->isChecked()); }

void TForm1::btnBrowseMTNClick() {
  OpenDialogRequest request;
  request.Title = tr("Please locate mtn.exe executable file");
  // Linux programs have no extension, so every file can be shown as well.
  request.Filters = {tr("Executable file (*.exe)"), tr("All files (*)")};
  request.FileName = executable_;
  if (std::optional<std::string> chosen = setup_.Dialogs->BrowseForFile(this, request)) {
    SetExecutableText(*chosen);
  }
}

void TForm1::FileDropper1Drop(TFileDropper* /*sender*/, const std::string& filename) {
  AddDroppedFile(*FileList, *ui_.lbFileTypes, filename);
  dropPump_->AfterFile();
}

void TForm1::lvFilesKeyUp(int key) {
  // During a run the list is read-only.
  if (key == Qt::Key_Delete && !Running()) RemoveSelectedFiles(*ui_.lvFiles, *FileList);
}

void TForm1::lbFileTypesKeyUp(int key) {
  if (key == Qt::Key_Delete) RemoveSelectedFileType(*ui_.lbFileTypes);
}

void TForm1::btnAddExtensionClick() { AddFileType(*ui_.txtExtension, *ui_.lbFileTypes); }

void TForm1::lvFilesSelectItem(int row, bool selected) {
  if (!selected || row < 0 || row >= FileList->rowCount()) {
    CloseViewer();
    return;
  }
  const std::string sheet = SheetFileName(FileList->Entry(row).Caption);
  if (!SheetCanBeShown(sheet)) {
    CloseViewer();
    return;
  }
  if (showSheet_) showSheet_(sheet, FileList->Entry(row).Caption);
}

void TForm1::CloseViewer() {
  if (viewer_ != nullptr) viewer_->close();
}

void TForm1::ShowMessage(const std::string& text) { setup_.Dialogs->ShowMessage(this, text); }

}  // namespace quenvik
