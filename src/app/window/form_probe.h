// FormProbe: how the tests, the dev hooks and the benchmarks reach into a main window. Its
// controls are found by their object names (the names screen readers and the screenshots
// use too); its components and a few of its steps are reached as the user would reach
// them. Not for the program's own use.
#pragma once

#include <string>

#include "app/window/form_controls.h"

namespace quenvik {

class FileListModel;
class TAppExec;
class TFileDropper;
class TForm1;
class TTopMost;
class ToolQueue;

class FormProbe {
 public:
  explicit FormProbe(TForm1& form);

  // Every control under its object name.
  const FormControls& Controls() const { return controls_; }

  FileListModel& FileList() const;
  TFileDropper& FileDropper1() const;
  ToolQueue& ToolQueue1() const;
  TTopMost& TopMost1() const;
  const TAppExec& AppExec1() const;

  const std::string& AppDir() const;
  const std::string& IniFile() const;
  bool FontKeyFound() const;
  // The executable field's text, as bytes.
  const std::string& ExecutableText() const;
  void SetExecutableText(const std::string& path) const;
  // The display name of the font selected on the "Settings" page, "" when none is.
  std::string SelectedFontName() const;

  // A press of Generate (or of Stop, during a run).
  void Button1Click() const;
  // Enables the list menu's actions for the list as it stands, as opening the menu does.
  void UpdateFileListActions() const;
  void SaveSettings() const;  // throws SettingsWriteError

 private:
  TForm1& form_;
  FormControls controls_;
};

}  // namespace quenvik
