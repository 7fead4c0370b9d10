// A main window built in a folder of its own, with scripted dialogs and a fixed font table.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewer/form_viewer.h"
#include "app/window/form_main.h"
#include "app/window/form_probe.h"
#include "app/window/modal_dialogs.h"
#include "support/temp_dir.h"

namespace quenvik::test {

// Answers the dialogs from a script and records what they were asked.
class ScriptedDialogs : public ModalDialogs {
 public:
  void ShowMessage(QWidget* parent, const std::string& text) override;
  std::optional<std::string> BrowseForFile(QWidget* parent,
                                           const OpenDialogRequest& request) override;
  std::vector<std::string> ChooseFiles(QWidget* parent, const OpenDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title) override;

  std::vector<std::string> Messages;
  std::function<void(const std::string&)> OnMessage;  // runs while the message is "shown"
  std::vector<OpenDialogRequest> Requests;
  std::deque<std::optional<std::string>> Answers;  // none left: the dialog is cancelled
  std::vector<std::string> ChosenFiles;            // the answer to ChooseFiles
  std::optional<std::string> ChosenFolder;         // the answer to ChooseFolder
};

// The window's controls and components, as the tests reach them.
inline FormProbe Probe(TForm1& form) { return FormProbe(form); }

// Copies the stand-in sheet tool to `path`, executable.
void InstallFakeTool(const std::string& path);
// The log lines the stand-in tool wrote ("start\t<cwd>\t<args...>" and "end").
std::vector<std::string> ReadLog(const std::string& path);
std::vector<std::string> SplitTabs(const std::string& line);
// Lets events through until `done` holds or `seconds` have passed.
bool WaitFor(const std::function<bool()>& done, double seconds = 20);
// Presses Generate and lets events through until the run has ended and the window has
// taken up its end (false when it did not within `seconds`).
bool GenerateAndWait(TForm1& form, double seconds = 30);

class FormTest : public ::testing::Test {
 protected:
  FormTest();
  ~FormTest() override;

  // The window, created (FormCreate runs) on first use.
  TForm1& Form();
  // A viewer linked to the window.
  TFormViewer& Viewer();
  std::string AppDir() const { return dir_.Path() + "/"; }
  std::string IniPath() const { return dir_ / "quenvik.ini"; }
  std::string ToolPath() const { return dir_ / "mtn.exe"; }
  std::string LogPath() const { return dir_ / "tool.log"; }
  // A movie file (empty) in the test's folder; returns its full path.
  std::string MakeMovie(const std::string& name);

  ScriptedDialogs dialogs_;
  FontTable fonts_;
  std::function<std::string(const std::string&, const std::string&)> lookUp_;
  std::vector<std::string> lookUps_;        // names the window looked up
  std::vector<std::string> shownInFolder_;  // paths "Show in Folder" was asked for
  // Where the window keeps its settings; unset: the program's own rule.
  std::function<SettingsPlace(const std::string& appDir)> locateSettings_;
  // Ends the window (after a close, say), so that the next Form() starts a new one.
  void ForgetForm() { form_.reset(); }

 private:
  TempDir dir_;
  std::string cwd_;
  std::unique_ptr<TFormViewer> viewer_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace quenvik::test
