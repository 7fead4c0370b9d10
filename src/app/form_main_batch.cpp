// "Generate": the batch run on the main window's controls.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/form_main.h"
#include "app/modal_dialogs.h"
#include "app/tool_queue.h"
#include "engine/batch_run.h"
#include "files/file_list_model.h"

namespace quenvik {

class TForm1::BatchHostAdapter : public BatchHost {
 public:
  explicit BatchHostAdapter(TForm1& form) : form_(form) {}

  std::string ExecutablePath() override { return form_.ExecutableText(); }
  void BrowseExecutable() override { form_.btnBrowseMTNClick(); }
  void ShowMessage(const std::string& text) override {
    // A message box in the middle of a run shows the normal pointer while it waits.
    if (!form_.running_) {
      form_.ShowMessage(text);
      return;
    }
    QApplication::restoreOverrideCursor();
    struct BusyAgain {
      ~BusyAgain() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    } busyAgain;
    form_.ShowMessage(text);
  }
  void ShowExecutablePage() override { form_.PageControl1->setCurrentIndex(2); }

  void SetBusy(bool busy) override {
    form_.running_ = busy;
    form_.setEnabled(!busy);
    // A disabled window does not show a cursor of its own: the application's override
    // cursor is what the pointer shows, over every window, for the length of the run.
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }

  void SetProgressRange(int maximum) override {
    // The bar is this run's: tools still queued from an earlier run no longer step it.
    form_.ToolQueue1->NewRun();
    // Qt draws a bar whose range is 0 to 0 as a busy animation; an empty list shows an
    // empty bar instead.
    form_.ProgressBar1->setMaximum(std::max(maximum, 1));
    form_.ProgressBar1->setMinimum(0);
    form_.ProgressBar1->setValue(0);
  }
  void StepProgress() override {
    QProgressBar& bar = *form_.ProgressBar1;
    bar.setValue(bar.value() + 1);
  }

  int RowCount() override { return form_.FileList->rowCount(); }
  std::string RowCaption(int row) override {
    // The run counted its rows at the start; a list that shrank since ends the run.
    if (row >= form_.FileList->rowCount()) {
      throw std::out_of_range("The file list changed during the run.");
    }
    return form_.FileList->Entry(row).Caption;
  }

  ThumbnailOptions ReadOptions() override { return form_.ReadOptions(); }
  bool FontKeyFound() override { return form_.FontKeyFound; }
  bool UseFontChecked() override { return form_.chkUseFont->isChecked(); }
  std::string SelectedFontName() override { return form_.SelectedFontName(); }
  std::string LookUpFontFile(const std::string& name) override {
    return form_.setup_.LookUpFont(form_.FontKeyPath, name);
  }

  TAppExec& Launcher() override { return form_.AppExec1; }
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  void StartWithoutWaiting(TAppExec& job) override { form_.ToolQueue1->Push(job); }

 private:
  TForm1& form_;
};

void TForm1::Button1Click() {
  if (running_) return;
  BatchHostAdapter host(*this);
  try {
    RunBatch(host);
  } catch (const std::exception& failure) {
    // The run has already given the window back; report what stopped it.
    ShowMessage(failure.what());
  } catch (...) {
    ShowMessage("The run stopped on an unexpected failure.");
  }
}

}  // namespace quenvik
