// The "Generate" run: the sheet tool once per listed movie, in list order, through the
// main window's launcher. The run knows the window only through BatchHost, so it stays
// free of widget code and is testable on its own.
#pragma once

#include <string>

#include "base/user_text.h"
#include "engine/app_exec.h"
#include "engine/thumbnail_options.h"
#include "engine/tool_failures.h"

namespace quenvik {

// What the run reads and drives of the main window.
class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The text of the executable field (full path of the sheet tool).
  virtual std::string ExecutablePath() = 0;
  // The Browse action; returns after the dialog closed (the result is in the field).
  virtual void BrowseExecutable() = 0;
  // The plain message box.
  virtual void ShowMessage(const std::string& text) = 0;
  // Makes the page that holds the executable field the active one.
  virtual void ShowExecutablePage() = 0;
  // true: window disabled with the busy cursor; false: enabled with the normal cursor.
  virtual void SetBusy(bool busy) = 0;

  virtual void SetProgressRange(int maximum) = 0;  // maximum, then minimum 0, then position 0
  virtual void StepProgress() = 0;                 // advance by one step

  virtual int RowCount() = 0;
  virtual std::string RowCaption(int row) = 0;  // the movie's full path

  // The "Settings" page as ThumbnailOptions (FontFile left empty).
  virtual ThumbnailOptions ReadOptions() = 0;
  virtual bool FontKeyFound() = 0;
  virtual bool UseFontChecked() = 0;
  virtual std::string SelectedFontName() = 0;  // "" when no font is selected
  // The font file of `name` as the font table is now; may throw.
  virtual std::string LookUpFontFile(const std::string& name) = 0;

  virtual TAppExec& Launcher() = 0;
  // Lets pending window events through once.
  virtual void ProcessMessages() = 0;

  // One row's tool when the run does not wait: `job` is the launcher, set up for the row.
  // The default starts it at once; a failure to start is shown, a start steps the bar. A
  // host may instead keep a copy and start it later, bounding how many run at a time,
  // and report its result and the run's end itself.
  virtual void StartWithoutWaiting(TAppExec& job);

  // True once the user has asked the run to stop: no further tool is started.
  virtual bool StopRequested() { return false; }
  // The tool of `row` is about to start (waited or not).
  virtual void RowStarting(int /*row*/) {}
  // What the waited tool of `row` came to (also when it could not be started).
  virtual void RowEnded(int /*row*/, const ToolResult& /*result*/) {}
  // The sheet of `row` is up to date for the options of the run ("Skip existing sheets"):
  // no tool is started for it. Called in runs that wait and in runs that do not.
  virtual void RowUpToDate(int /*row*/) {}
  // The end of a waited run, with its counts, once the window is usable again.
  virtual void ReportRun(const RunTally& /*tally*/) {}
  // The words of the run's own messages; English unless the host translates.
  virtual const TextTranslator& Texts() const { return EnglishTexts(); }
};

// The launcher's program word for the tool file `toolName` in the folder made current:
// "./name" in double quotes, so a name with blanks stays one word. (A double quote cannot
// stand in a program word; such a name fails to start with the launcher's message.)
std::string ToolCommandWord(const std::string& toolName);

// True when a file (not a folder) exists at `path`.
bool FileExists(const std::string& path);

// Runs the batch. With SkipExisting, each movie whose sheet is up to date for the options
// the tool would get is passed over without starting a tool (it steps the bar and counts
// as up to date); the others get -u as well. Launcher failures (EAppExec) are shown and skipped. A
// stop request ends the run before its next row; a waited tool that the stop ended counts as
// stopped, not as failed. When the run waits for each tool, its counts go to ReportRun once the
// window is usable again. Any other failure ends the run: the window is made usable again first,
// then the failure propagates to the caller, which reports it.
void RunBatch(BatchHost& host);

}  // namespace quenvik
