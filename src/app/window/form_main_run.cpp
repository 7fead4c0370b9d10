// "Generate": one run object per press, the window's part in it (the lock, the bar, the
// rows' states, the button), stopping it, and the message at its end.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/desktop/run_progress_display.h"
#include "app/run/generate_run.h"
#include "app/run/tool_queue.h"
#include "app/startup/qt_texts.h"
#include "app/window/file_types_page.h"
#include "app/window/files_page.h"
#include "app/window/form_main.h"
#include "app/window/run_report.h"
#include "app/window/settings_page.h"
#include "engine/tool_path.h"
#include "files/file_list_model.h"

namespace quenvik {

namespace {

SheetState StateAfter(RowEvent event) {
  switch (event) {
    case RowEvent::kStarted:
      return SheetState::kMaking;
    case RowEvent::kMade:
      return SheetState::kMade;
    case RowEvent::kUpToDate:
      return SheetState::kUpToDate;
    case RowEvent::kFailed:
      return SheetState::kFailed;
    case RowEvent::kStopped:
      break;
  }
  return SheetState::kPresent;  // stopped: as the disk has it now
}

}  // namespace

void TForm1::GenerateClick() {
  if (run_ != nullptr) {
    StopRun();
    return;
  }
  std::optional<RunSnapshot> snapshot = TakeRunSnapshot();
  if (!snapshot) return;

  const bool waited = snapshot->atOnce == 1;
  run_ = new GenerateRun(std::move(*snapshot), *toolQueue_, TranslatedTexts(), this);
  run_->AskToolKindThrough(toolKinds_);
  connect(run_, &GenerateRun::rowChanged, this,
          [this](std::uint64_t id, RowEvent event, const std::string& reason) {
            filesPage_->Model().SetState(id, StateAfter(event), reason);
          });
  connect(run_, &GenerateRun::progressed, this,
          [this](int done, int /*total*/) { filesPage_->ShowProgress(done); });
  connect(run_, &GenerateRun::stopping, this, [this] { UpdateGenerateButton(); });
  // The end is taken up once the run's last call has returned.
  connect(
      run_, &GenerateRun::finished, this, [this] { EndRun(); }, Qt::QueuedConnection);

  filesPage_->StartProgress(run_->Total());
  LockForRun(true);
  // While the run waits for each tool, the pointer says so over every window; message
  // boxes come only after the run, with the normal pointer.
  busyCursor_ = waited;
  if (busyCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  UpdateGenerateButton();
  emit runCreated(run_);
  run_->Start();
}

std::optional<RunSnapshot> TForm1::TakeRunSnapshot() {
  std::string tool = fileTypesPage_->ExecutableText();
  if (!FileExists(tool)) {
    fileTypesPage_->BrowseForTool();
    tool = fileTypesPage_->ExecutableText();
    if (!FileExists(tool)) {
      ShowMessage(QCoreApplication::translate(
                      "BatchRun", "Cannot find mtn.exe executable file, Please locate it.")
                      .toStdString());
      pageTabs_->setCurrentWidget(fileTypesPage_);
      return std::nullopt;
    }
  }
  RunSnapshot snapshot;
  // A relative path names the same tool for the whole run, wherever it was found.
  snapshot.tool = AbsoluteToolPath(tool);
  snapshot.options = ReadOptions();
  try {
    if (settingsPage_->FontKeyFound() && settingsPage_->UseFont()) {
      snapshot.options.FontFile =
          setup_.LookUpFont(settingsPage_->FontKeyPath(), settingsPage_->SelectedFontName());
    }
  } catch (const std::exception& failure) {
    ShowMessage(failure.what());
    return std::nullopt;
  }
  const FileListModel& model = filesPage_->Model();
  snapshot.rows.reserve(static_cast<std::size_t>(model.rowCount()));
  for (int row = 0; row < model.rowCount(); ++row) {
    const FileListEntry& entry = model.Entry(row);
    snapshot.rows.push_back({entry.Id, std::string(entry.Caption())});
  }
  snapshot.atOnce = toolExec_.Wait() ? 1 : ToolQueue::DefaultBound();
  return snapshot;
}

void TForm1::EndRun() {
  if (run_ == nullptr) return;
  GenerateRun* run = run_;
  run_ = nullptr;
  run->deleteLater();
  LockForRun(false);
  if (busyCursor_) QApplication::restoreOverrideCursor();
  busyCursor_ = false;
  UpdateGenerateButton();

  QString text = RunReport::EndMessage(run->Tally());
  if (!run->StartFailure().isEmpty()) {
    // What came of the rows before the start failed, if anything did, in the same box.
    const RunTally& tally = run->Tally();
    const bool anythingDone = tally.Done() > 0 || tally.stoppedTools > 0;
    text = anythingDone ? run->StartFailure() + QStringLiteral("\n\n") + text : run->StartFailure();
  }
  // Before the message box, which makes this window the active one again.
  if (progressDisplay_ != nullptr) progressDisplay_->RunFinished(text);
  // A window that closed, or is about to, asks nothing more of the user.
  if (!closed_ && !closeAfterRun_ && !text.isEmpty()) ShowMessage(text.toLocal8Bit().toStdString());
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    close();
  }
}

bool TForm1::Stoppable() const { return run_ != nullptr && !run_->StopRequested(); }

void TForm1::StopRun() {
  if (run_ != nullptr) run_->Stop();
  UpdateGenerateButton();
}

void TForm1::LockForRun(bool lock) {
  if (!lock) {
    for (const QPointer<QWidget>& widget : locked_) {
      if (widget) widget->setEnabled(true);
    }
    locked_.clear();
    filesPage_->LockForRun(false);
    return;
  }
  // Everything beside the path from the window down to the button: the other controls of
  // its page, the other pages and the page tabs. The list stays readable (its icons keep
  // their colours, a row still shows its sheet) but takes no drops or removals; the bar and
  // the captions, which take no input, keep their colours too.
  for (QWidget* on = &filesPage_->GenerateButton(); on != this && on != nullptr;
       on = on->parentWidget()) {
    QWidget* parent = on->parentWidget();
    if (parent == nullptr) break;
    for (QObject* child : parent->children()) {
      auto* sibling = qobject_cast<QWidget*>(child);
      if (sibling == nullptr || sibling == on || filesPage_->StaysEnabledInRun(sibling) ||
          sibling->isWindow() || !sibling->isEnabled() ||
          qobject_cast<QLabel*>(sibling) != nullptr) {
        continue;
      }
      sibling->setEnabled(false);
      locked_.emplace_back(sibling);
    }
  }
  filesPage_->LockForRun(true);
}

void TForm1::UpdateGenerateButton() {
  if (run_ == nullptr) {
    filesPage_->ShowButtonState(FilesPage::ButtonState::kGenerate);
  } else if (run_->StopRequested()) {
    filesPage_->ShowButtonState(FilesPage::ButtonState::kStopping);
  } else {
    filesPage_->ShowButtonState(FilesPage::ButtonState::kStop);
  }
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
