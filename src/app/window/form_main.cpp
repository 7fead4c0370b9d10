// TForm1: building the window from its pages, creation, closing and the viewer's link.
#include "app/window/form_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "app/desktop/run_progress_display.h"
#include "app/list_views/file_list_views.h"
#include "app/run/tool_queue.h"
#include "app/viewer/form_viewer.h"
#include "app/viewer/sheet_row_step.h"
#include "app/widgets/scheme_colours.h"
#include "app/widgets/top_most.h"
#include "app/window/about_page.h"
#include "app/window/file_types_page.h"
#include "app/window/files_page.h"
#include "app/window/modal_dialogs.h"
#include "app/window/page_parts.h"
#include "app/window/settings_page.h"
#include "engine/tool_path.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/path_rules.h"
#include "files/sheet_check.h"

namespace quenvik {

namespace {

const QColor kValueGreen(0, 128, 0);
const QColor kSkyBlue(166, 202, 240);

std::vector<int> RowsOf(const QItemSelection& selection) {
  std::set<int> rows;
  for (const QModelIndex& index : selection.indexes()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

}  // namespace

TForm1::TForm1(Form1Setup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
  BuildWindow();

  toolExec_.SetWait(true);
  toolExec_.SetTexts(TranslatedTexts());
  toolExec_.SetWindowState(TWindowState::wsMinimized);
  toolQueue_ = new ToolQueue(ToolQueue::DefaultBound(), this);
  toolQueue_->setObjectName(QStringLiteral("ToolQueue1"));
  connect(toolQueue_, &ToolQueue::Changed, this, [this] { UpdateGenerateButton(); });

  // The run's progress in the title and the task bar, and word of a long run's end. Made
  // with the first run: it opens the session bus, which start-up need not wait for.
  connect(this, &TForm1::runCreated, this, [this](GenerateRun* run) {
    if (progressDisplay_ == nullptr) progressDisplay_ = new RunProgressDisplay(this);
    connect(run, &GenerateRun::started, progressDisplay_,
            [this](int total) { progressDisplay_->RunStarted(total); });
    connect(run, &GenerateRun::progressed, progressDisplay_,
            [this](int done, int total) { progressDisplay_->RunProgressed(done, total); });
  });

  topMost_ = new TTopMost(this);
  topMost_->setObjectName(QStringLiteral("TopMost1"));
  topMost_->SetOnTop(false);  // the value the window is built with

  LinkPages();
  FormCreate();
}

TForm1::~TForm1() {
  // The handlers must not run on a window that is half gone.
  disconnect(filesPage_->List().selectionModel(), nullptr, this, nullptr);
  viewer_ = nullptr;
  // While the window is still whole, so that leaving the top-most state acts on it.
  delete topMost_;
  topMost_ = nullptr;
}

void TForm1::BuildWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quenvik"));
  // A dialog frame: fixed size, close button, no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(760, 297);
  setFont(WindowFont());
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  pageTabs_ = Place(new QTabWidget(this), "PageControl1", 8, 8, 745, 281);
  pageTabs_->setTabPosition(QTabWidget::North);
  pageTabs_->setDocumentMode(false);
  filesPage_ = new FilesPage(*pageTabs_);
  settingsPage_ = new SettingsPage(*pageTabs_, setup_.LoadFonts);
  fileTypesPage_ = new FileTypesPage(*pageTabs_, *setup_.Dialogs);
  aboutPage_ = new AboutPage(*pageTabs_);
  built_ = true;
  ApplyColourScheme();
}

void TForm1::LinkPages() {
  FilesPage::Links files;
  files.dialogs = setup_.Dialogs;
  files.fileTypes = &fileTypesPage_->TypeList();
  files.running = [this] { return Running(); };
  files.showSheet = [this](const std::string& sheet, const std::string& movie) {
    if (showSheet_) showSheet_(sheet, movie);
  };
  files.showInFolder = setup_.ShowInFolder;
  filesPage_->Link(std::move(files));
  // The shortcut shown in the menu works while it is closed: Ctrl+O anywhere in the
  // window (the Delete key keeps its own handler on the list).
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, [this] { filesPage_->AddFiles(); });

  SettingsPage::Links settings;
  settings.alwaysOnTopChanged = [this](bool on) { topMost_->SetOnTop(on); };
  settings.synchronousChanged = [this](bool on) { toolExec_.SetWait(!on); };
  settings.playerCommandChanged = [this] { emit playerCommandChanged(); };
  settingsPage_->Link(std::move(settings));

  connect(&filesPage_->GenerateButton(), &QPushButton::clicked, this, [this] { GenerateClick(); });
  // One call per row whose state changed: deselections first, so that moving from one
  // row to another ends with the second row's sheet shown.
  connect(filesPage_->List().selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const int row : RowsOf(deselected)) ShowRowSheet(row, false);
            for (const int row : RowsOf(selected)) ShowRowSheet(row, true);
          });
  settingsPage_->WatchColours(this);
  fileTypesPage_->WatchColours(this);
}

void TForm1::LinkViewer(TFormViewer& viewer) {
  LinkViewer([&viewer]() -> TFormViewer& { return viewer; });
  Viewer();
}

void TForm1::LinkViewer(ViewerSource source) {
  viewerSource_ = std::move(source);
  showSheet_ = [this](const std::string& sheet, const std::string& movie) {
    Viewer().ShowSheet(sheet, movie);
  };
}

TFormViewer& TForm1::Viewer() {
  if (viewer_ != nullptr) return static_cast<TFormViewer&>(*viewer_);
  TFormViewer& viewer = viewerSource_();
  viewer_ = &viewer;
  viewer.SetPlayerCommand(PlayerCommandText());
  connect(this, &TForm1::playerCommandChanged, &viewer,
          [this, &viewer] { viewer.SetPlayerCommand(PlayerCommandText()); });
  connect(&viewer, &TFormViewer::nextSheetRequested, this, [this] { SelectNeighbourSheet(1); });
  connect(&viewer, &TFormViewer::previousSheetRequested, this,
          [this] { SelectNeighbourSheet(-1); });
  viewer.SetMessageHandler([this, shownOn = QPointer<QWidget>(&viewer)](const QString& text) {
    setup_.Dialogs->ShowMessage(shownOn, text.toLocal8Bit().toStdString());
  });
  return viewer;
}

void TForm1::SelectNeighbourSheet(int step) {
  QTableView& list = filesPage_->List();
  const FileListModel& model = filesPage_->Model();
  const QModelIndex current = list.currentIndex();
  const std::optional<int> row = RowWithSheet(
      current.isValid() ? current.row() : -1, step, model.rowCount(),
      [&model](int r) { return SheetCanBeShown(SheetFileName(model.Entry(r).Caption())); });
  if (!row) return;
  const QModelIndex target = model.index(*row, 1);
  list.selectionModel()->setCurrentIndex(
      target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list.scrollTo(target);
}

std::string TForm1::PlayerCommandText() const { return settingsPage_->PlayerCommand(); }

void TForm1::AddPaths(const std::vector<std::string>& paths) { filesPage_->AddPaths(paths); }

bool TForm1::ListsTypeOf(const std::string& file) const {
  return FileTypeListed(fileTypesPage_->TypeList(), file);
}

void TForm1::FormCreate() {
  pageTabs_->setCurrentIndex(0);
  filesPage_->List().setColumnWidth(FileListModel::kCaption, 0);
  appDir_ = setup_.AppDir;
  const SettingsPlace place = setup_.LocateSettings(appDir_);
  iniFile_ = place.IniFile;
  shippedIniFile_ = place.ShippedDefaults;
  LoadSettings();
  topMost_->SetOnTop(settingsPage_->AlwaysOnTop());
  toolExec_.SetWait(!settingsPage_->Synchronous());
  if (!FileExists(fileTypesPage_->ExecutableText())) {
    // A stored path that went stale when the program was moved or installed elsewhere:
    // the tool beside the program is taken without asking (and stored at the close).
    const std::string beside = appDir_ + "mtn.exe";
    if (FileExists(beside)) {
      fileTypesPage_->SetExecutableText(beside);
    } else {
      fileTypesPage_->BrowseForTool();
    }
  }
}

void TForm1::FormClose() {
  // Nothing more is reported to a window that is gone; a walk in progress ends here. (A
  // run has ended before: a close during one waits for its end.)
  closed_ = true;
  filesPage_->Dropper().StopWalks();
  QItemSelectionModel& selection = *filesPage_->List().selectionModel();
  const QModelIndexList selected = selection.selectedRows();
  if (!selected.isEmpty()) {
    const auto first = std::min_element(
        selected.begin(), selected.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    selection.select(*first, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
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

void TForm1::ApplyColourScheme() {
  // The application's palette for each widget is already the new one while a change of
  // scheme is still reaching the widgets one by one.
  const QPalette page = QApplication::palette(settingsPage_);
  const bool dark = IsDarkScheme(page);
  // The labels stand on the tab page as the style paints it (Fusion draws it lighter than
  // the window's colours): read what it paints and stand clear of its darkest and
  // lightest pixels. Text is drawn smoothed, so the target is a little above 4.5:1.
  QColor green = kValueGreen;
  if (dark) {
    const auto [darkest, lightest] = PaintedRange(*pageTabs_);
    green = ShadeForContrast(kValueGreen, {darkest, lightest}, kDrawnTextContrast);
  }
  // Palettes of one role each: every other role follows the window, so nothing of an
  // earlier scheme stays behind in them.
  QPalette labelPalette;
  labelPalette.setColor(QPalette::WindowText, green);
  settingsPage_->SetValueLabelPalette(labelPalette);
  const QPalette field = fileTypesPage_->ExecutableFieldSchemePalette();
  QPalette fieldPalette;
  fieldPalette.setBrush(
      QPalette::Base,
      dark ? ShadeForContrast(kSkyBlue, {field.color(QPalette::Text)}, kDrawnTextContrast)
           : kSkyBlue);
  fileTypesPage_->SetExecutableFieldPalette(fieldPalette);
  KeepSelectionToFocus(filesPage_->List());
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
  settingsPage_->ShowTitleField();  // the title field's colours follow the scheme too
  applyingScheme_ = false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The coloured controls hear of a new palette or style even when the window does not.
  if (IsSchemeChange(event->type())) ScheduleColourScheme();
  return QWidget::eventFilter(watched, event);
}

void TForm1::ShowRowSheet(int row, bool selected) {
  const FileListModel& model = filesPage_->Model();
  if (!selected || row < 0 || row >= model.rowCount()) {
    CloseViewer();
    return;
  }
  const std::string sheet = SheetFileName(model.Entry(row).Caption());
  if (!SheetCanBeShown(sheet)) {
    CloseViewer();
    return;
  }
  if (showSheet_) showSheet_(sheet, std::string(model.Entry(row).Caption()));
}

void TForm1::CloseViewer() {
  if (viewer_ != nullptr) viewer_->close();
}

void TForm1::ShowMessage(const std::string& text) { setup_.Dialogs->ShowMessage(this, text); }

}  // namespace quenvik
