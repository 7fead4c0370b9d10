// The run's steps against a recording host and the real launcher.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/batch_run.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

// Stands in for the window: each host callback appends a word to `calls`, so a test can compare
// the whole order of the run's steps.
class RecordingHost : public BatchHost {
 public:
  std::string ExecutablePath() override { return exe; }
  // Browsing swaps in `browseAnswer`, which lets a test decide whether the second look for the
  // tool succeeds.
  void BrowseExecutable() override {
    calls.push_back("browse");
    exe = browseAnswer;
  }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
  void ShowExecutablePage() override { calls.push_back("page"); }
  void SetBusy(bool busy) override { calls.push_back(busy ? "busy" : "idle"); }
  void SetProgressRange(int maximum) override {
    calls.push_back("range " + std::to_string(maximum));
  }
  void StepProgress() override { calls.push_back("step"); }
  int RowCount() override { return static_cast<int>(rows.size()); }
  std::string RowCaption(int row) override { return rows.at(static_cast<std::size_t>(row)); }
  // Default options, so a start's arguments come only from the row captions.
  ThumbnailOptions ReadOptions() override { return {}; }
  bool FontKeyFound() override { return fontKeyFound; }
  bool UseFontChecked() override { return useFont; }
  std::string SelectedFontName() override { return "Some Font (TrueType)"; }
  std::string LookUpFontFile(const std::string& name) override {
    calls.push_back("lookup " + name);
    // Throws an exception of another kind than the tool check, for the test that needs the run to
    // unlock and rethrow.
    if (lookUpFails) throw std::runtime_error("Invalid data type for '" + name + "'");
    return "/fonts/some.ttf";
  }
  // The launcher is a real one, so tool starts in these tests run actual processes.
  TAppExec& Launcher() override { return launcher; }
  void ProcessMessages() override { calls.push_back("events"); }

  std::string exe;
  std::string browseAnswer;
  std::vector<std::string> rows;
  bool fontKeyFound = true;
  bool useFont = false;
  bool lookUpFails = false;
  TAppExec launcher;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(BatchRun, MissingToolAfterOneBrowseShowsMessageAndPageOnly) {
  RecordingHost host;
  host.exe = "/nonexistent/mtn.exe";
  host.browseAnswer = "/nonexistent/still.exe";
  host.rows = {"/m/a.avi"};
  RunBatch(host);
  // Neither "busy" nor "idle" appears: the tool is looked for before the window is locked, and the
  // run ends after the page is shown.
  EXPECT_EQ(
      host.calls,
      (Calls{"browse", "message Cannot find mtn.exe executable file, Please locate it.", "page"}));
}

TEST(BatchRun, AFolderIsNoTool) {
  TempDir dir;
  RecordingHost host;
  // A path ending in '/' names the temporary folder itself, which exists but must still not count
  // as the tool.
  host.exe = dir.Path() + "/";
  host.browseAnswer = dir.Path() + "/";
  RunBatch(host);
  ASSERT_FALSE(host.calls.empty());
  EXPECT_EQ(host.calls.back(), "page");
}

TEST(BatchRun, EmptyListLocksUnlocksAndStillLooksTheFontUp) {
  TempDir dir;
  RecordingHost host;
  host.exe = dir / "mtn.exe";
  InstallFakeTool(host.exe);
  host.useFont = true;
  RunBatch(host);
  // "range 0" follows the font lookup, so the lookup happens before the rows are counted, even
  // when there are none.
  EXPECT_EQ(host.calls, (Calls{"busy", "lookup Some Font (TrueType)", "range 0", "idle"}));
}

TEST(BatchRun, NoLookupWithoutFontTableOrFontSwitch) {
  TempDir dir;
  // Covers both ways of skipping the lookup: no font key, or the font switch off.
  for (const auto& [found, use] : {std::pair{false, true}, std::pair{true, false}}) {
    RecordingHost host;
    host.exe = dir / "mtn.exe";
    InstallFakeTool(host.exe);
    host.fontKeyFound = found;
    host.useFont = use;
    RunBatch(host);
    EXPECT_EQ(host.calls, (Calls{"busy", "range 0", "idle"}));
  }
}

TEST(BatchRun, FailureOfAnotherKindUnlocksTheWindowAndPropagates) {
  TempDir dir;
  RecordingHost host;
  host.exe = dir / "mtn.exe";
  InstallFakeTool(host.exe);
  host.rows = {"/m/a.avi", "/m/b.avi"};
  host.useFont = true;
  host.lookUpFails = true;
  EXPECT_THROW(RunBatch(host), std::runtime_error);
  // The run stops after the lookup throws, before the range is set, yet "idle" is still recorded.
  EXPECT_EQ(host.calls, (Calls{"busy", "lookup Some Font (TrueType)", "idle"}));
}

TEST(BatchRun, ARelativeToolPathServesEveryRow) {
  // The first start makes the tool's folder current; a relative path must still name the
  // same tool for the rows after it.
  TempDir dir;
  std::filesystem::create_directories(dir / "tools");
  InstallFakeTool(dir / "tools/mtn.exe");
  const std::string log = dir / "tool.log";
  ::setenv("QUENVIK_TOOL_LOG", log.c_str(), 1);
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  RecordingHost host;
  host.exe = "tools/mtn.exe";
  host.rows = {"/m/a.avi", "/m/b.avi"};
  // Each start is waited for, so both rows finish before RunBatch returns and the log is complete.
  host.launcher.SetWait(true);
  RunBatch(host);
  EXPECT_EQ(::chdir(cwd), 0);
  ::unsetenv("QUENVIK_TOOL_LOG");
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "step"), 2) << host.calls.back();
  // Four lines: a "start" and an "end" for each of the two rows, so each row got its own start.
  EXPECT_EQ(ReadLog(log).size(), 4u);
}

TEST(BatchRun, ToolWordPinsTheToolFolderAndKeepsBlanks) {
  // The word keeps the path's blank inside one pair of quotes, with "./" in front of the bare
  // name.
  EXPECT_EQ(ToolCommandWord("mtn.exe"), "\"./mtn.exe\"");
  EXPECT_EQ(ToolCommandWord("my tool"), "\"./my tool\"");
}

}  // namespace
}  // namespace quenvik::test
