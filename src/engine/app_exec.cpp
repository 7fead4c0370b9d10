/*
 * Implements TAppExec. The setters record a program word, a folder and parameters. Execute joins
 * them into one line, checks the folder, splits the line back into argv, looks up the program and
 * starts it in one of three ways: as a waited child, as a child handed to the watch, or detached.
 * Each failure sets sysErrno_ (and, for a start, errNo_) before throwing, so SystemErrno and
 * ErrorText describe it. Reset clears only the per-run fields; the window state, folder switch,
 * wait flag, hooks and translator carry over from row to row.
 */
#include "engine/app_exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/unique_fd.h"
#include "engine/command_line.h"
#include "engine/error_capture.h"
#include "engine/exec_errors.h"
#include "engine/process_start.h"
#include "engine/program_lookup.h"

namespace quenvik {

namespace {

// The errno that a change into `folder` would meet; 0 when it can be entered.
int FolderEnterError(const std::string& folder) {
  struct stat st {};
  // A missing folder gives the errno of stat, for example ENOENT.
  if (::stat(folder.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  // Entering a folder needs search permission, so X_OK is what is tested here.
  if (::access(folder.c_str(), X_OK) != 0) return errno;
  return 0;
}

}  // namespace

TAppExec::TAppExec() = default;

int TAppExec::SystemErrno() const { return sysErrno_; }

int TAppExec::ErrNo() const { return errNo_; }

const std::string& TAppExec::ExeName() const { return exeName_; }

void TAppExec::SetExeName(const std::string& name) { exeName_ = name; }

const std::string& TAppExec::ExePath() const { return exePath_; }

void TAppExec::SetExePath(const std::string& path) {
  if (path == exePath_) return;
  exePath_ = path;
  // For example, "/opt/tool/" is stored as "/opt/tool", while "/" is kept because its size is 1.
  if (exePath_.size() > 1 && exePath_.back() == '/') exePath_.pop_back();
}

std::vector<std::string>& TAppExec::ExeParams() { return exeParams_; }

const std::vector<std::string>& TAppExec::ExeParams() const { return exeParams_; }

void TAppExec::SetExeParams(const std::vector<std::string>& params) { exeParams_ = params; }

TWindowState TAppExec::WindowState() const { return windowState_; }

void TAppExec::SetWindowState(TWindowState state) { windowState_ = state; }

bool TAppExec::ChangeDir() const { return changeDir_; }

void TAppExec::SetChangeDir(bool on) { changeDir_ = on; }

bool TAppExec::Wait() const { return wait_; }

void TAppExec::SetWait(bool on) { wait_ = on; }

void TAppExec::SetWaitHook(WaitHook hook) { waitHook_ = std::move(hook); }

void TAppExec::SetChildWatch(ChildWatch watch) { childWatch_ = std::move(watch); }

void TAppExec::SetTexts(const TextTranslator& texts) { texts_ = &texts; }

int TAppExec::ExitStatus() const { return exitStatus_; }

const std::string& TAppExec::ErrorOutput() const { return errorOutput_; }

void TAppExec::Reset() {
  errNo_ = -1;
  sysErrno_ = 0;
  exeName_.clear();
  exePath_.clear();
  exeParams_.clear();
  exitStatus_ = -1;
  errorOutput_.clear();
}

void TAppExec::Execute() {
  const std::string line = JoinCommandLine(exeName_, exeParams_);

  // The program runs in its folder; this program's own directory stays as it is, so that
  // its file dialogs and relative paths mean what the user started it with.
  const std::string folder = changeDir_ ? exePath_ : std::string();
  // With ChangeDir off the folder stays empty, so no check is made and the lookup gets no folder.
  if (!folder.empty()) {
    if (const int err = FolderEnterError(folder); err != 0) {
      sysErrno_ = err;
      // Only sysErrno_ is set here; errNo_ keeps its earlier value (-1 after Reset), and the
      // message is built from the converted code directly.
      throw EAppExecChDir(ChDirErrorText(WindowsCodeFromErrno(err), *texts_));
    }
  }

  // The program receives the line as the Windows C runtime would split it.
  const std::vector<std::string> argv = SplitCommandLine(line);
  // front() always exists, because SplitCommandLine always pushes a program word, even an empty
  // one.
  const std::string file = FindProgram(argv.front(), folder);

  StartResult started;
  UniqueFd errors;
  if (file.empty()) {
    // A program that was not found takes the same failure path as a failed start, reported as
    // ENOENT.
    started.error = ENOENT;
  } else if (wait_ || childWatch_) {
    // A capture is opened only when its text will be read, by this wait or by the watch; a
    // detached start gets none.
    errors = OpenErrorCapture();
    started = StartChild(file, argv, errors.Get(), folder);
  } else {
    started.error = StartDetached(file, argv, folder);
  }
  if (started.error != 0) {
    sysErrno_ = started.error;
    errNo_ = WindowsCodeFromErrno(started.error);
    throw EAppExecWinExec(ErrorText());
  }

  if (wait_) {
    exitStatus_ = waitHook_ ? waitHook_(started.pid) : WaitForExit(started.pid);
    // This is read only after the wait, so it holds everything the child wrote.
    errorOutput_ = ReadErrorCapture(errors.Get());
    // Zero in both fields marks a finished start.
    errNo_ = 0;
    sysErrno_ = 0;
  } else if (childWatch_) {
    // The capture descriptor moves into the watch, which then owns it.
    childWatch_(started.pid, std::move(errors));
  }
}

std::string TAppExec::ErrorText() const { return StartErrorText(errNo_, sysErrno_, *texts_); }

}  // namespace quenvik
