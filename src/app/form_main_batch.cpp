// "Generate": the batch run on the main window's controls, stopping it, and the report of
// each row's sheet.
#include <signal.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/form_main.h"
#include "app/gui_wait.h"
#include "app/modal_dialogs.h"
#include "app/qt_texts.h"
#include "app/run_report.h"
#include "app/tool_queue.h"
#include "engine/batch_run.h"
#include "files/file_list_model.h"

namespace quenvik {

// The counts of one all-at-once run, reported once its last tool has ended.
struct TForm1::AllAtOnceRun {
  RunTally tally;
  int pending = 0;        // tools queued or running
  bool launched = false;  // every row has been queued
  bool reported = false;
};

namespace {

SheetState StateAfter(const ToolResult& result) {
  switch (result.outcome) {
    case ToolOutcome::kMade:
      return SheetState::kMade;
    case ToolOutcome::kFailed:
    case ToolOutcome::kNotStarted:
      return SheetState::kFailed;
    case ToolOutcome::kStopped:
      break;
  }
  return SheetState::kPresent;  // stopped: as the disk has it now
}

}  // namespace

class TForm1::BatchHostAdapter : public BatchHost {
 public:
  BatchHostAdapter(TForm1& form, std::shared_ptr<AllAtOnceRun> run)
      : form_(form), run_(std::move(run)) {}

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
  void ShowExecutablePage() override { form_.ui_.PageControl1->setCurrentIndex(2); }

  void SetBusy(bool busy) override {
    form_.running_ = busy;
    form_.LockForRun(busy);
    // The locked controls show no cursor of their own: the application's override cursor
    // is what the pointer shows, over every window, for the length of the run.
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
    form_.UpdateGenerateButton();
  }

  void SetProgressRange(int maximum) override {
    // The bar is this run's: tools still queued from an earlier run no longer step it.
    form_.barRun_ = run_;
    // Qt draws a bar whose range is 0 to 0 as a busy animation; an empty list shows an
    // empty bar instead.
    form_.ui_.ProgressBar1->setMaximum(std::max(maximum, 1));
    form_.ui_.ProgressBar1->setMinimum(0);
    form_.ui_.ProgressBar1->setValue(0);
  }
  void StepProgress() override {
    QProgressBar& bar = *form_.ui_.ProgressBar1;
    bar.setValue(bar.value() + 1);
  }

  int RowCount() override { return form_.FileList->rowCount(); }
  std::string RowCaption(int row) override {
    // The run counted its rows at the start; a list that shrank since ends the run.
    if (row >= form_.FileList->rowCount()) {
      throw std::out_of_range(
          QCoreApplication::translate("quenvik::TForm1", "The file list changed during the run.")
              .toStdString());
    }
    current_ = row;  // an all-at-once run queues this row's tool next
    return form_.FileList->Entry(row).Caption;
  }

  ThumbnailOptions ReadOptions() override { return form_.ReadOptions(); }
  bool FontKeyFound() override { return form_.FontKeyFound; }
  bool UseFontChecked() override { return form_.ui_.chkUseFont->isChecked(); }
  std::string SelectedFontName() override { return form_.SelectedFontName(); }
  std::string LookUpFontFile(const std::string& name) override {
    return form_.setup_.LookUpFont(form_.FontKeyPath, name);
  }

  TAppExec& Launcher() override { return form_.AppExec1; }
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  const TextTranslator& Texts() const override { return TranslatedTexts(); }
  void StartWithoutWaiting(TAppExec& job) override {
    if (run_) form_.QueueTool(run_, job, current_);
  }

  bool StopRequested() override { return form_.stopRequested_; }
  void RowStarting(int row) override {
    current_ = row;
    id_ = form_.FileList->Entry(row).Id;
    form_.FileList->SetState(id_, SheetState::kMaking);
  }
  void RowEnded(int /*row*/, const ToolResult& result) override {
    form_.FileList->SetState(id_, StateAfter(result), result.reason);
  }
  void RowUpToDate(int row) override {
    form_.FileList->SetState(form_.FileList->Entry(row).Id, SheetState::kUpToDate);
    // A run that does not wait counts here what it queues no tool for.
    if (run_) {
      ++run_->tally.rows;
      ++run_->tally.upToDate;
    }
  }
  void ReportRun(const RunTally& tally) override { form_.ShowRunReport(tally); }

 private:
  TForm1& form_;
  std::shared_ptr<AllAtOnceRun> run_;
  int current_ = -1;
  RowId id_ = 0;
};

void TForm1::Button1Click() {
  if (Stoppable()) {
    StopRun();
    return;
  }
  stopRequested_ = false;
  std::shared_ptr<AllAtOnceRun> run;
  if (!AppExec1.Wait()) run = std::make_shared<AllAtOnceRun>();
  BatchHostAdapter host(*this, run);
  try {
    RunBatch(host);
  } catch (const std::exception& failure) {
    // The run has already given the window back; report what stopped it.
    ShowMessage(failure.what());
  } catch (...) {
    ShowMessage(tr("The run stopped on an unexpected failure.").toStdString());
  }
  if (run) {
    run->launched = true;
    if (stopRequested_) run->tally.stopped = true;
    FinishAllAtOnce(run);
  }
  stopRequested_ = false;
  UpdateGenerateButton();
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    close();
  }
}

bool TForm1::Stoppable() const { return running_ || ToolQueue1->Waiting() > 0; }

void TForm1::StopRun() {
  if (running_) stopRequested_ = true;
  ToolQueue1->Stop();
  if (waitedTool_ > 0) {
    EndWaitedTool(SIGTERM);
    killTimer_->start(kStopGraceMs);
  }
  UpdateGenerateButton();
}

void TForm1::EndWaitedTool(int signal) {
  // The tool leads a process group of its own (it was started in a session of its own):
  // whatever it started goes with it. Its pid stays ours until the wait reaps it.
  if (waitedTool_ > 0) ::kill(-waitedTool_, signal);
}

int TForm1::WaitForTool(pid_t pid) {
  waitedTool_ = pid;
  if (stopRequested_) {
    EndWaitedTool(SIGTERM);
    killTimer_->start(kStopGraceMs);
  }
  const int status = WaitRepainting(pid);
  waitedTool_ = -1;
  killTimer_->stop();
  return status;
}

void TForm1::QueueTool(const std::shared_ptr<AllAtOnceRun>& run, TAppExec& job, int row) {
  const RowId id = FileList->Entry(row).Id;
  const std::string movie = FileList->Entry(row).Caption;
  ++run->tally.rows;
  ++run->pending;
  QueuedTool tool;
  tool.job = job;
  tool.started = [this, run, id] {
    ++run->tally.started;
    FileList->SetState(id, SheetState::kMaking);
    if (barRun_ == run) ui_.ProgressBar1->setValue(ui_.ProgressBar1->value() + 1);
  };
  tool.failedToStart = [this, run, id](const std::string& message) {
    FileList->SetState(id, SheetState::kFailed, message);
    if (!closed_) ShowMessage(message);
    --run->pending;
    FinishAllAtOnce(run);
  };
  tool.ended = [this, run, id, movie](int status, const std::string& errors) {
    // Running tools are never ended by a stop: they finish on their own.
    const ToolResult result = ResultOf(movie, status, errors, false, TranslatedTexts());
    run->tally.Count(result);
    FileList->SetState(id, StateAfter(result), result.reason);
    --run->pending;
    FinishAllAtOnce(run);
  };
  tool.dropped = [this, run] {
    run->tally.stopped = true;
    --run->pending;
    FinishAllAtOnce(run);
  };
  ToolQueue1->Push(std::move(tool));
}

void TForm1::FinishAllAtOnce(const std::shared_ptr<AllAtOnceRun>& run) {
  if (!run->launched || run->pending > 0 || run->reported) return;
  run->reported = true;
  ShowRunReport(run->tally);
}

void TForm1::ShowRunReport(const RunTally& tally) {
  // A window that closed, or is about to, asks nothing more of the user.
  if (closed_ || closeAfterRun_) return;
  const QString text = RunReport::EndMessage(tally);
  if (!text.isEmpty()) ShowMessage(text.toLocal8Bit().toStdString());
}

void TForm1::LockForRun(bool lock) {
  if (!lock) {
    for (const QPointer<QWidget>& widget : locked_) {
      if (widget) widget->setEnabled(true);
    }
    locked_.clear();
    return;
  }
  // Everything beside the path from the window down to the button: the other controls of
  // its page, the other pages and the page tabs.
  for (QWidget* on = ui_.Button1; on != this && on != nullptr; on = on->parentWidget()) {
    QWidget* parent = on->parentWidget();
    if (parent == nullptr) break;
    for (QObject* child : parent->children()) {
      auto* sibling = qobject_cast<QWidget*>(child);
      if (sibling == nullptr || sibling == on || sibling->isWindow() || !sibling->isEnabled()) {
        continue;
      }
      sibling->setEnabled(false);
      locked_.emplace_back(sibling);
    }
  }
}

void TForm1::UpdateGenerateButton() {
  ui_.Button1->setText(Stoppable() ? tr("Stop") : tr("Generate"));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && Stoppable()) {
    StopRun();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quenvik
