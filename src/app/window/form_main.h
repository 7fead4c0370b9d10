// TForm1: Quenvik's main window with its four pages, the start-up and close sequences,
// and the handlers of its controls.
#pragma once

#include <sys/types.h>

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run/generate_run.h"
#include "app/startup/qt_texts.h"
#include "app/window/form_controls.h"
#include "engine/app_exec.h"
#include "engine/thumbnail_options.h"
#include "settings/font_table.h"
#include "settings/settings_place.h"

class QTimer;

namespace quenvik {

class FileListModel;
class TFileDropper;
class ModalDialogs;
class TTopMost;
class ToolQueue;
class RunProgressDisplay;
class TFormViewer;
class DropEventPump;
struct Settings;
struct SliderRow;

// What the main window is given from outside: where it lives, its dialogs and its font
// table (replaceable, so tests do not depend on the machine's fonts).
struct Form1Setup {
  std::string AppDir;  // the program's folder, ending with '/'
  ModalDialogs* Dialogs = nullptr;
  std::function<FontTable()> LoadFonts = [] { return LoadFontTable(); };
  std::function<std::string(const std::string& keyPath, const std::string& name)> LookUpFont =
      [](const std::string& keyPath, const std::string& name) {
        return LookUpFontFile(keyPath, name, TranslatedTexts());
      };
  // Where the settings file and the shipped defaults are, for the program's folder.
  std::function<SettingsPlace(const std::string& appDir)> LocateSettings =
      [](const std::string& appDir) { return quenvik::LocateSettings(appDir); };
  // "Show in Folder": the file manager on this file's folder.
  std::function<void(const std::string& path)> ShowInFolder;
};

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // Builds every control and component, then runs FormCreate.
  explicit TForm1(Form1Setup setup, QWidget* parent = nullptr);
  ~TForm1() override;

  // The viewer window, created after this one: hidden by `close()`, shown by `showSheet`
  // with the sheet and the movie it was made of.
  void SetViewer(QWidget* viewer,
                 std::function<void(const std::string& sheet, const std::string& movie)> showSheet);
  // Links the viewer window: it shows the selected row's sheet, plays its movie with the
  // "Player command", steps through the list's sheets with Page Down and Page Up, and tells
  // the user through this window's dialogs.
  void LinkViewer(TFormViewer& viewer);
  // Page Down (step 1) and Page Up (step -1) in the viewer: selects the nearest row that
  // way whose sheet can be shown, which shows that sheet; nothing when there is none.
  void SelectNeighbourSheet(int step);
  // The command the viewer plays a movie with ("Player command"; empty: the desktop's
  // default application).
  std::string PlayerCommandText() const;

  // Where the settings file and the shipped defaults are, and the program's own folder.
  std::string AppDir;
  std::string IniFile;
  std::string ShippedIniFile;  // read instead of IniFile while that does not exist
  bool FontKeyFound = false;
  std::string FontKeyPath;

  // The executable field's text, as bytes (the field only displays it).
  const std::string& ExecutableText() const { return executable_; }
  void SetExecutableText(const std::string& path);

  // The "Settings" page as the argument list reads it (FontFile empty).
  ThumbnailOptions ReadOptions() const;
  // The display name of the font selected in cbFonts, "" when none is.
  std::string SelectedFontName() const;

  // Handlers.
  void FormCreate();
  void FormClose();
  // A slider's change: its value label shows the new position.
  void SliderChange(const SliderRow& row);
  void chkAddTitleClick();
  void chkTopClick();
  void chkUseFontClick();
  void chkSyncClick();
  void btnBrowseMTNClick();
  void Button1Click();
  void FileDropper1Drop(TFileDropper* sender, const std::string& filename);
  void lvFilesKeyUp(int key);
  void lbFileTypesKeyUp(int key);
  void btnAddExtensionClick();
  void lvFilesSelectItem(int row, bool selected);

  void LoadFontTable();
  void LoadSettings();
  void SaveSettings();  // throws SettingsWriteError

  // True from a press of Generate until the run's last tool has ended and the window is
  // the user's again.
  bool Running() const { return run_ != nullptr; }
  // True while "Generate" reads "Stop": during a run that was not asked to stop yet.
  bool Stoppable() const;
  // "Stop" (also Escape and closing the window), alike for both ways of running: no
  // further tool starts, the running ones get SIGTERM and SIGKILL after a grace period;
  // the button reads "Stopping..." and is disabled until the last one has ended.
  void StopRun();
  // The run under way; null when there is none.
  const GenerateRun* Run() const { return run_; }

  // The window's controls.
  const FormControls& Controls() const { return ui_; }

  // Enables the menu's actions for the list as it stands (Open Sheet: the current row's
  // sheet is there; Remove: rows are selected; ...).
  void UpdateFileListActions();
  // Shows the menu at `pos` of the list's viewport.
  void lvFilesContextMenu(const QPoint& pos);

  // Components without a window.
  FileListModel* FileList = nullptr;  // the rows of lvFiles
  TFileDropper* FileDropper1 = nullptr;
  TAppExec AppExec1;
  TTopMost* TopMost1 = nullptr;
  // The tools of a run, bounded in number.
  ToolQueue* ToolQueue1 = nullptr;

 signals:
  // A run was made and is about to start: a display of its progress outside the window
  // connects to its started, progressed and finished signals here.
  void runCreated(quenvik::GenerateRun* run);
  // The "Player command" field was edited or loaded.
  void playerCommandChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void BuildFilesPage();
  void BuildSettingsPage();
  void BuildFiletypesPage();
  void BuildAboutPage();
  // The window's own colours for the current colour scheme (light: the green value labels
  // and sky-blue executable field as given; dark: readable shades of the same hues); run
  // again whenever the scheme changes.
  void ApplyColourScheme();
  // Sets the colours once the change of scheme now under way has reached every widget.
  void ScheduleColourScheme();
  void ApplyColourSchemeNow();
  static bool IsSchemeChange(QEvent::Type type);
  void ConnectHandlers();
  void BuildFileListMenu();
  void AddFilesClick();
  void AddFolderClick();
  // The row the menu acts on: the current one, -1 when there is none.
  int MenuRow() const;
  void CloseViewer();
  void ShowMessage(const std::string& text);
  void ApplySettings(const Settings& settings);
  Settings CollectSettings() const;
  // During a run every control but the Generate button (which reads "Stop") and the
  // list (read-only) is disabled.
  void LockForRun(bool lock);
  void UpdateGenerateButton();
  // The tool, the options and the rows as they stand; none when the tool cannot be found
  // or the font look-up fails (the user has been told).
  std::optional<RunSnapshot> TakeRunSnapshot();
  // The run has ended: the window is the user's again and hears how it went.
  void EndRun();

  FormControls ui_;
  Form1Setup setup_;
  std::string executable_;
  std::vector<std::string> fontNames_;  // cbFonts' items as bytes, in the same order
  std::string loadedTitle_;             // txtTitle's bytes as loaded, kept while unedited
  bool storedUseFont_ = false;          // the file's font choice, kept when there is no
  std::string storedFont_;              // font table to show it in
  QPointer<QWidget> viewer_;
  std::function<void(const std::string&, const std::string&)> showSheet_;
  RunProgressDisplay* progressDisplay_ = nullptr;
  std::unique_ptr<DropEventPump> dropPump_;
  QPointer<GenerateRun> run_;   // the run under way
  bool busyCursor_ = false;     // the run shows the busy pointer
  bool closeAfterRun_ = false;  // a close came during the run: close once it has ended
  bool closed_ = false;         // FormClose has run: nothing more is reported
  std::vector<QPointer<QWidget>> locked_;
  bool centred_ = false;
  bool built_ = false;  // every control exists
  bool applyingScheme_ = false;
  bool schemePending_ = false;  // a setting of the colours is queued
};

}  // namespace quenvik
