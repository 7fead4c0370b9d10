// The "Files/Folders" page: the list of movies with its context menu and its drop site,
// the progress bar and the Generate button.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quenvik {

class DropEventPump;
class FileListModel;
class ModalDialogs;
class TFileDropper;

class FilesPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(quenvik::TForm1)

 public:
  // What the page asks of the rest of the window.
  struct Links {
    ModalDialogs* dialogs = nullptr;
    const QListWidget* fileTypes = nullptr;  // the types a drop or "Add Files" takes
    std::function<bool()> running;           // a run is under way: the list is read-only
    // Shows a sheet and the movie it was made of in the viewer.
    std::function<void(const std::string& sheet, const std::string& movie)> showSheet;
    // "Show in Folder"; empty: the file manager, through the dialogs when it fails.
    std::function<void(const std::string& path)> showInFolder;
  };

  // Builds the page's controls as the first tab of `tabs` (so that they are measured in
  // the window's font).
  explicit FilesPage(QTabWidget& tabs);
  ~FilesPage() override;

  // Makes the drop site and the context menu, which need the rest of the window.
  void Link(Links links);

  FileListModel& Model() const { return *model_; }
  QTableView& List() const { return *fileList_; }
  TFileDropper& Dropper() const { return *dropper_; }

  // Adds files and folders as a drop of them would.
  void AddPaths(const std::vector<std::string>& paths);
  // "Add Files..." and "Add Folder...": a dialog, then as a drop of its choice.
  void AddFiles();
  void AddFolder();
  // Enables the menu's actions for the list as it stands (Open Sheet: the current row's
  // sheet is there; Remove: rows are selected; ...).
  void UpdateActions();
  // Shows the menu at `pos` of the list's viewport.
  void ShowContextMenu(const QPoint& pos);

  // The run's side of the page.
  enum class ButtonState { kGenerate, kStop, kStopping };
  QPushButton& GenerateButton() const { return *generateButton_; }
  void ShowButtonState(ButtonState state);
  // Qt draws a bar whose range is 0 to 0 as a busy animation; an empty run shows an
  // empty bar instead.
  void StartProgress(int total);
  void ShowProgress(int done);
  // During a run the list takes no drops and the menu adds or removes nothing.
  void LockForRun(bool lock);
  // The controls a run leaves enabled: the list stays readable, the bar keeps its colours.
  bool StaysEnabledInRun(const QWidget* widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  // The row the menu acts on: the current one, -1 when there is none.
  int MenuRow() const;
  bool Running() const { return links_.running && links_.running(); }

  Links links_;
  QLabel* fileListCaption_ = nullptr;
  QTableView* fileList_ = nullptr;
  FileListModel* model_ = nullptr;  // the rows of the list
  QLabel* progressCaption_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QPushButton* generateButton_ = nullptr;
  TFileDropper* dropper_ = nullptr;
  std::unique_ptr<DropEventPump> dropPump_;
  QMenu* menu_ = nullptr;
  QAction* addFilesAction_ = nullptr;
  QAction* addFolderAction_ = nullptr;
  QAction* removeAction_ = nullptr;
  QAction* clearListAction_ = nullptr;
  QAction* openSheetAction_ = nullptr;
  QAction* showInFolderAction_ = nullptr;
};

}  // namespace quenvik
