// TAppExec: starts one outside program from a program name, a folder and an argument
// list, and waits for it when asked. Failures are exceptions of the EAppExec family.
#pragma once

#include <sys/types.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/unique_fd.h"
#include "base/user_text.h"

namespace quenvik {

class EAppExec : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The change of the current directory failed; nothing was started.
class EAppExecChDir : public EAppExec {
 public:
  using EAppExec::EAppExec;
};
// The program could not be started.
class EAppExecWinExec : public EAppExec {
 public:
  using EAppExec::EAppExec;
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TAppExec {
 public:
  // Blocks until the child `pid` has ended and reaps it; returns its wait status, or -1
  // when there is none to be had. The default blocks in waitpid; the main window
  // installs one that keeps the windows repainting meanwhile.
  using WaitHook = std::function<int(pid_t pid)>;
  // Takes over a child started without waiting: it must reap `pid` once it has ended.
  // `errors` is where the child's standard error goes (invalid when none could be made),
  // to be read once it has ended.
  using ChildWatch = std::function<void(pid_t pid, UniqueFd errors)>;

  TAppExec();

  int ErrNo() const;
  // The errno behind the last failure (of the start or of the tool's folder); 0 when none.
  int SystemErrno() const;
  const std::string& ExeName() const;
  void SetExeName(const std::string& name);
  const std::string& ExePath() const;
  // Drops one trailing '/' unless the text is "/" alone; unchanged when equal to the stored text.
  void SetExePath(const std::string& path);
  std::vector<std::string>& ExeParams();
  const std::vector<std::string>& ExeParams() const;
  void SetExeParams(const std::vector<std::string>& params);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  bool ChangeDir() const;
  void SetChangeDir(bool on);
  bool Wait() const;
  void SetWait(bool on);
  void SetWaitHook(WaitHook hook);
  // Without one (the default), a program started without waiting is not our child and
  // the system reaps it; with one, it is our child, its standard error is captured as in
  // a waited start, and the watch is handed both.
  void SetChildWatch(ChildWatch watch);
  // The words of its failure messages (English by default); kept by Reset. `texts` must
  // outlive the launcher.
  void SetTexts(const TextTranslator& texts);

  // After a waited start: the program's wait status (-1 when unknown) and the end of
  // what it wrote to its standard error. Reset clears both.
  int ExitStatus() const;
  const std::string& ErrorOutput() const;

  void Reset();
  // Joins, checks that the program's folder can be entered (EAppExecChDir), splits, starts
  // (EAppExecWinExec) the program in that folder, waits. The caller's own working
  // directory never changes.
  // A waited program's standard error is captured; input and output are /dev/null.
  void Execute();
  std::string ErrorText() const;

 private:
  int errNo_ = -1;
  int sysErrno_ = 0;  // the errno that errNo_ came from; 0 when none
  std::string exeName_;
  std::string exePath_;
  std::vector<std::string> exeParams_;
  TWindowState windowState_ = TWindowState::wsNormal;
  bool changeDir_ = true;
  bool wait_ = false;
  WaitHook waitHook_;
  ChildWatch childWatch_;
  const TextTranslator* texts_ = &EnglishTexts();
  int exitStatus_ = -1;
  std::string errorOutput_;
};

}  // namespace quenvik
