/*
 * Gives outside code direct access to a TForm1's controls and inner parts. The constructor first
 * has the "Settings" and "Filetypes" pages build their controls, then looks each control up by
 * object name into controls_. The accessors after it hand out the form's files page model,
 * dropper, tool queue, settings page and file types page, or call its handlers. Only a reference
 * to the form is kept, so the form must outlive the probe. A lookup that finds nothing leaves its
 * member null; nothing here checks for that.
 */
#include "app/window/form_probe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>

#include "app/window/file_types_page.h"
#include "app/window/files_page.h"
#include "app/window/form_main.h"
#include "app/window/settings_page.h"

namespace quenvik {

namespace {

// findChild searches every descendant of the form, not only its direct children, and returns
// nullptr when no widget of type W has this exact object name. So each name below must match the
// string given to setObjectName.
template <class W>
void Find(const TForm1& form, W*& control, const char* name) {
  control = form.findChild<W*>(QString::fromLatin1(name));
}

}  // namespace

// The lookups below run once, here. A control that is created later, or made again later, is not
// seen by controls_.
FormProbe::FormProbe(TForm1& form) : form_(form) {
  // The "Settings" and "Filetypes" pages make their controls when first shown; the probe
  // sees them at once.
  form.settingsPage_->Build();
  form.fileTypesPage_->Build();
  FormControls& c = controls_;
  Find(form, c.PageControl1, "PageControl1");
  Find(form, c.TabSheet1, "TabSheet1");
  Find(form, c.TabSheet2, "TabSheet2");
  Find(form, c.TabSheet3, "TabSheet3");
  Find(form, c.TabSheet4, "TabSheet4");

  Find(form, c.Label1, "Label1");
  Find(form, c.lvFiles, "lvFiles");
  Find(form, c.Label22, "Label22");
  Find(form, c.ProgressBar1, "ProgressBar1");
  Find(form, c.Button1, "Button1");

  Find(form, c.tbColumns, "tbColumns");
  Find(form, c.tbRows, "tbRows");
  Find(form, c.tbStep, "tbStep");
  Find(form, c.tbGap, "tbGap");
  Find(form, c.tbBeginningOffset, "tbBeginningOffset");
  Find(form, c.tbWidth, "tbWidth");
  Find(form, c.tbQuality, "tbQuality");
  Find(form, c.tbBlank, "tbBlank");
  Find(form, c.tbEdge, "tbEdge");
  Find(form, c.tbEndingOffset, "tbEndingOffset");
  Find(form, c.Label2, "Label2");
  Find(form, c.Label4, "Label4");
  Find(form, c.Label8, "Label8");
  Find(form, c.Label14, "Label14");
  Find(form, c.Label18, "Label18");
  Find(form, c.Label6, "Label6");
  Find(form, c.Label10, "Label10");
  Find(form, c.Label12, "Label12");
  Find(form, c.Label16, "Label16");
  Find(form, c.Label20, "Label20");
  Find(form, c.lColumns, "lColumns");
  Find(form, c.lRows, "lRows");
  Find(form, c.lStep, "lStep");
  Find(form, c.lGap, "lGap");
  Find(form, c.lBOffset, "lBOffset");
  Find(form, c.lWidth, "lWidth");
  Find(form, c.lQuality, "lQuality");
  Find(form, c.lBlank, "lBlank");
  Find(form, c.lEdge, "lEdge");
  Find(form, c.lEOffset, "lEOffset");
  Find(form, c.chkAddTitle, "chkAddTitle");
  Find(form, c.txtTitle, "txtTitle");
  Find(form, c.Label23, "Label23");
  Find(form, c.txtPlayer, "txtPlayer");
  Find(form, c.chkTimestamp, "chkTimestamp");
  Find(form, c.chkInfoText, "chkInfoText");
  Find(form, c.chkUseFont, "chkUseFont");
  Find(form, c.cbFonts, "cbFonts");
  Find(form, c.chkSync, "chkSync");
  Find(form, c.chkSkipExisting, "chkSkipExisting");
  Find(form, c.chkTop, "chkTop");

  Find(form, c.Label3, "Label3");
  Find(form, c.txtExecutable, "txtExecutable");
  Find(form, c.btnBrowseMTN, "btnBrowseMTN");
  Find(form, c.Label5, "Label5");
  Find(form, c.lbFileTypes, "lbFileTypes");
  Find(form, c.Label7, "Label7");
  Find(form, c.txtExtension, "txtExtension");
  Find(form, c.btnAddExtension, "btnAddExtension");

  Find(form, c.Label9, "Label9");

  // The menu can be found by name because it is created with the form as its parent and given this
  // object name.
  Find(form, c.FileListMenu, "FileListMenu");
  Find(form, c.actAddFiles, "actAddFiles");
  Find(form, c.actAddFolder, "actAddFolder");
  Find(form, c.actRemove, "actRemove");
  Find(form, c.actClearList, "actClearList");
  Find(form, c.actOpenSheet, "actOpenSheet");
  Find(form, c.actShowInFolder, "actShowInFolder");
}

// Like the accessors below it, this returns a reference into the form, which stays valid only as
// long as the form and its pages do.
FileListModel& FormProbe::FileList() const { return form_.filesPage_->Model(); }
TFileDropper& FormProbe::FileDropper1() const { return form_.filesPage_->Dropper(); }
// toolQueue_ is dereferenced without a check, so it must be set before this is called.
ToolQueue& FormProbe::ToolQueue1() const { return *form_.toolQueue_; }
TTopMost& FormProbe::TopMost1() const { return *form_.topMost_; }
// toolExec_ is a member of the form and not a pointer, so the reference stays valid as long as the
// form does.
const TAppExec& FormProbe::AppExec1() const { return form_.toolExec_; }

const std::string& FormProbe::AppDir() const { return form_.appDir_; }
const std::string& FormProbe::IniFile() const { return form_.iniFile_; }
bool FormProbe::FontKeyFound() const { return form_.settingsPage_->FontKeyFound(); }

// This returns a reference to the page's own string, so a later SetExecutableText can change what
// it shows.
const std::string& FormProbe::ExecutableText() const {
  return form_.fileTypesPage_->ExecutableText();
}

void FormProbe::SetExecutableText(const std::string& path) const {
  form_.fileTypesPage_->SetExecutableText(path);
}

std::string FormProbe::SelectedFontName() const { return form_.settingsPage_->SelectedFontName(); }

// This behaves the same as pressing the button. With no run, it takes a snapshot and starts one,
// or returns early if the tool can't be found. While a run is going, it asks that run to stop.
void FormProbe::Button1Click() const { form_.GenerateClick(); }
// This goes to the files page's own UpdateActions, not to TForm1::UpdateFileListActions.
void FormProbe::UpdateFileListActions() const { form_.filesPage_->UpdateActions(); }
// This writes the pages' current values to iniFile_ right away.
void FormProbe::SaveSettings() const { form_.SaveSettings(); }

}  // namespace quenvik
