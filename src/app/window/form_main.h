// TForm1: Quenvik's main window. A tab widget over its four pages (window/*_page.h), the
// run of Generate, the start-up and close sequences, and the settings between the file and
// the pages.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run/generate_run.h"
#include "app/startup/qt_texts.h"
#include "engine/app_exec.h"
#include "engine/sheet_tool_kind.h"
#include "engine/thumbnail_options.h"
#include "settings/font_table.h"
#include "settings/settings_place.h"

class QTabWidget;

namespace quenvik {

class AboutPage;
class FilesPage;
class FileTypesPage;
class FormProbe;
class ModalDialogs;
class RunProgressDisplay;
class SettingsPage;
class TFormViewer;
class TTopMost;
class ToolQueue;
struct Settings;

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
  // Builds every page and component, then loads the settings (FormCreate).
  explicit TForm1(Form1Setup setup, QWidget* parent = nullptr);
  ~TForm1() override;

  // Links the viewer window: it shows the selected row's sheet, plays its movie with the
  // "Player command", steps through the list's sheets with Page Down and Page Up, and tells
  // the user through this window's dialogs. A close of this window hides it.
  void LinkViewer(TFormViewer& viewer);
  // The same for a viewer made when it is first needed (a sheet to show): `source` makes
  // it the first time and gives the same one after.
  using ViewerSource = std::function<TFormViewer&()>;
  void LinkViewer(ViewerSource source);
  // Page Down (step 1) and Page Up (step -1) in the viewer: selects the nearest row that
  // way whose sheet can be shown, which shows that sheet; nothing when there is none.
  void SelectNeighbourSheet(int step);
  // The command the viewer plays a movie with ("Player command"; empty: the desktop's
  // default application).
  std::string PlayerCommandText() const;

  // Adds files and folders to the list as a drop of them would (the command line's).
  void AddPaths(const std::vector<std::string>& paths);
  // Whether a drop takes `file` by its type.
  bool ListsTypeOf(const std::string& file) const;

  // The "Settings" page as the argument list reads it (FontFile empty).
  ThumbnailOptions ReadOptions() const;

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
  // Tests, the dev hooks and the benchmarks drive the window through it.
  friend class FormProbe;

  void BuildWindow();
  void LinkPages();
  void FormCreate();
  void FormClose();
  void LoadSettings();
  void SaveSettings();  // throws SettingsWriteError
  void ApplySettings(const Settings& settings);
  Settings CollectSettings() const;

  // The window's own colours for the current colour scheme (light: the green value labels
  // and sky-blue executable field as given; dark: readable shades of the same hues); run
  // again whenever the scheme changes.
  void ApplyColourScheme();
  // Sets the colours once the change of scheme now under way has reached every widget.
  void ScheduleColourScheme();
  void ApplyColourSchemeNow();
  static bool IsSchemeChange(QEvent::Type type);

  // A row's selection in the list: its sheet in the viewer, or the viewer hidden.
  void ShowRowSheet(int row, bool selected);
  void CloseViewer();
  void ShowMessage(const std::string& text);

  // "Generate": starts a run, or stops the one under way.
  void GenerateClick();
  // The tool, the options and the rows as they stand; none when the tool cannot be found
  // or the font look-up fails (the user has been told).
  std::optional<RunSnapshot> TakeRunSnapshot();
  // During a run every control but the Generate button (which reads "Stop") and the
  // list (read-only) is disabled.
  void LockForRun(bool lock);
  void UpdateGenerateButton();
  // The run has ended: the window is the user's again and hears how it went.
  void EndRun();

  Form1Setup setup_;
  // Where the settings file and the shipped defaults are, and the program's own folder.
  std::string appDir_;
  std::string iniFile_;
  std::string shippedIniFile_;  // read instead of iniFile_ while that does not exist

  QTabWidget* pageTabs_ = nullptr;
  FilesPage* filesPage_ = nullptr;
  SettingsPage* settingsPage_ = nullptr;
  FileTypesPage* fileTypesPage_ = nullptr;
  AboutPage* aboutPage_ = nullptr;

  TAppExec toolExec_;  // how Generate runs: one tool at a time, or many at once
  TTopMost* topMost_ = nullptr;
  ToolQueue* toolQueue_ = nullptr;  // the tools of a run, bounded in number
  SheetToolKinds toolKinds_;        // whether the tool is ours, asked once while it stays
  RunProgressDisplay* progressDisplay_ = nullptr;

  // The linked viewer, made (and linked) on first use.
  TFormViewer& Viewer();
  ViewerSource viewerSource_;
  QPointer<QWidget> viewer_;
  std::function<void(const std::string&, const std::string&)> showSheet_;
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
