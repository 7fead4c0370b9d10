#include "engine/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/sheet_up_to_date_check.h"
#include "engine/thumbnail_options.h"
#include "engine/tool_failures.h"

namespace quenvik {

namespace {

// The tool's name and folder from its full path, split at the last '/'.
void SplitToolPath(const std::string& path, std::string& name, std::string& folder) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    name = path;
    folder.clear();
  } else {
    name = path.substr(slash + 1);
    folder = path.substr(0, slash + 1);
  }
}

// Keeps the window locked for the length of the run, and unlocks it however the run ends.
class BusyGuard {
 public:
  explicit BusyGuard(BatchHost& host) : host_(host) { host_.SetBusy(true); }
  ~BusyGuard() { host_.SetBusy(false); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  BatchHost& host_;
};

// Starts the launcher as it stands; a launcher failure is shown and gives false.
bool StartReported(BatchHost& host, TAppExec& launcher) {
  try {
    launcher.Execute();
  } catch (const EAppExec& failure) {
    host.ShowMessage(failure.what());
    return false;
  }
  return true;
}

// How often a run that starts no tool (every sheet up to date) lets window events through:
// often enough for Stop and a moving bar, seldom enough not to repaint the list per row.
constexpr std::chrono::milliseconds kSkipEventInterval{40};

}  // namespace

void BatchHost::StartWithoutWaiting(TAppExec& job) {
  if (!StartReported(*this, job)) return;
  StepProgress();
  ProcessMessages();
}

std::string ToolCommandWord(const std::string& toolName) {
  // "./" pins the lookup to the tool's own folder (made current before the start): a bare
  // name would be looked up beside Quenvik first, running another tool of the same name.
  // The quotes keep a name with blanks whole; in the program word they are only dropped.
  return "\"./" + toolName + "\"";
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void RunBatch(BatchHost& host) {
  std::string exe = host.ExecutablePath();
  if (!FileExists(exe)) {
    host.BrowseExecutable();
    exe = host.ExecutablePath();
    if (!FileExists(exe)) {
      host.ShowMessage(host.Texts().Text(
          QUENVIK_TEXT("BatchRun", "Cannot find mtn.exe executable file, Please locate it.")));
      host.ShowExecutablePage();
      return;
    }
  }

  // Each start makes the tool's folder current, so a relative path would name another
  // file from the second row on: anchor it where it was found.
  if (exe.front() != '/') {
    if (char* cwd = ::getcwd(nullptr, 0)) {
      exe = std::string(cwd) + "/" + exe;
      std::free(cwd);
    }
  }

  RunTally tally;
  bool waited = false;
  {
    BusyGuard busy(host);

    std::string fontFile;
    if (host.FontKeyFound() && host.UseFontChecked()) {
      fontFile = host.LookUpFontFile(host.SelectedFontName());
    }

    // Rows added or removed while the run lets events through are not seen by it.
    const int count = host.RowCount();
    tally.rows = count;
    host.SetProgressRange(count);

    std::string exeName;
    std::string exePath;
    SplitToolPath(exe, exeName, exePath);

    TAppExec& launcher = host.Launcher();
    auto lastEvents = std::chrono::steady_clock::now();
    for (int row = 0; row < count; ++row) {
      if (host.StopRequested()) {
        tally.stopped = true;
        break;
      }
      launcher.Reset();
      launcher.SetExeName(ToolCommandWord(exeName));
      launcher.SetExePath(exePath);
      ThumbnailOptions options = host.ReadOptions();
      options.FontFile = fontFile;
      const std::string movie = host.RowCaption(row);
      BuildArguments(options, movie, launcher.ExeParams());
      // The same look the tool's -u would take, without the cost of starting it.
      if (options.SkipExisting && SheetsUpToDateForParams(launcher.ExeParams())) {
        if (launcher.Wait()) {
          waited = true;
          ++tally.upToDate;
        }
        host.RowUpToDate(row);
        host.StepProgress();
        if (std::chrono::steady_clock::now() - lastEvents >= kSkipEventInterval) {
          host.ProcessMessages();
          lastEvents = std::chrono::steady_clock::now();
        }
        continue;
      }
      if (!launcher.Wait()) {
        host.StartWithoutWaiting(launcher);
        continue;
      }
      waited = true;
      host.RowStarting(row);
      try {
        launcher.Execute();
      } catch (const EAppExec& failure) {
        host.RowEnded(row, {ToolOutcome::kNotStarted, failure.what()});
        host.ShowMessage(failure.what());
        continue;
      }
      ++tally.started;
      const ToolResult result = ResultOf(movie, launcher.ExitStatus(), launcher.ErrorOutput(),
                                         host.StopRequested(), host.Texts());
      tally.Count(result);
      host.RowEnded(row, result);
      if (result.outcome == ToolOutcome::kStopped) {
        tally.stopped = true;
        break;
      }
      host.StepProgress();
      host.ProcessMessages();
      lastEvents = std::chrono::steady_clock::now();
    }
  }
  if (waited) host.ReportRun(tally);
}

}  // namespace quenvik
