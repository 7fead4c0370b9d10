#include "form_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace quenvik::test {

namespace {
// What a test may set to steer the stand-in tool.
const char* const kToolSwitches[] = {"QUENVIK_TOOL_GATE",        "QUENVIK_TOOL_SLEEP_MS",
                                     "QUENVIK_TOOL_FAIL",        "QUENVIK_TOOL_IGNORE_TERM",
                                     "QUENVIK_TOOL_WRITE_SHEET", "QUENVIK_TOOL_SLOW"};
}  // namespace

void ScriptedDialogs::ShowMessage(QWidget* /*parent*/, const std::string& text) {
  Messages.push_back(text);
  // The message is recorded before OnMessage runs, so the callback already sees it in Messages.
  if (OnMessage) OnMessage(text);
}

std::optional<std::string> ScriptedDialogs::BrowseForFile(QWidget* /*parent*/,
                                                          const OpenDialogRequest& request) {
  Requests.push_back(request);
  // Answers are used front first, once each; an empty queue and a queued nullopt both read as a
  // cancel.
  if (Answers.empty()) return std::nullopt;
  std::optional<std::string> answer = Answers.front();
  Answers.pop_front();
  return answer;
}

std::vector<std::string> ScriptedDialogs::ChooseFiles(QWidget* /*parent*/,
                                                      const OpenDialogRequest& request) {
  Requests.push_back(request);
  return ChosenFiles;
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(QWidget* /*parent*/,
                                                         const QString& title) {
  // A folder request is recorded with its title alone, with no filters and no file name.
  Requests.push_back(OpenDialogRequest{title, {}, {}});
  return ChosenFolder;
}

void InstallFakeTool(const std::string& path) {
  // Overwriting lets a test install the tool again; 0755 makes the copy runnable.
  std::filesystem::copy_file(QUENVIK_FAKE_TOOL, path,
                             std::filesystem::copy_options::overwrite_existing);
  ::chmod(path.c_str(), 0755);
}

std::vector<std::string> ReadLog(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  // getline drops each newline and makes no empty last line for a final newline.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', begin);
    // With no tab left, find gives npos and substr takes the rest, so "start\t/d\t-P" gives
    // {"start", "/d", "-P"} and an empty line gives {""}.
    parts.push_back(line.substr(begin, tab - begin));
    if (tab == std::string::npos) return parts;
    begin = tab + 1;
  }
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so a condition that already holds returns true
  // without letting any events through.
  while (!done()) {
    if (timer.elapsed() > seconds * 1000) return false;
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool GenerateAndWait(TForm1& form, double seconds) {
  Probe(form).Button1Click();
  // If Button1Click finishes the run before returning, the wait succeeds at once.
  return WaitFor([&form] { return !form.Running(); }, seconds);
}

FormTest::FormTest() {
  char buffer[4096];
  // If getcwd fails, cwd_ stays empty and the destructor skips the chdir.
  if (::getcwd(buffer, sizeof buffer) != nullptr) cwd_ = buffer;
  fonts_.FontKeyFound = true;
  fonts_.FontKeyPath = "test fonts";
  fonts_.Names = {"DejaVu Sans (TrueType)", "Tahoma (TrueType)", "Zed Mono (OpenType)"};
  lookUp_ = [](const std::string&, const std::string& name) {
    // The look-up turns "Tahoma (TrueType)" into "/fonts/Tahoma (TrueType).ttf", and an empty name
    // into an empty path.
    return name.empty() ? std::string() : "/fonts/" + name + ".ttf";
  };
  ::setenv("QUENVIK_TOOL_LOG", LogPath().c_str(), 1);
  for (const char* name : kToolSwitches) ::unsetenv(name);
}

FormTest::~FormTest() {
  form_.reset();
  viewer_.reset();
  // A test may have made its folder current; leave it before it goes.
  if (!cwd_.empty() && ::chdir(cwd_.c_str()) != 0) std::perror("chdir");
  ::unsetenv("QUENVIK_TOOL_LOG");
  for (const char* name : kToolSwitches) ::unsetenv(name);
}

TForm1& FormTest::Form() {
  if (!form_) {
    Form1Setup setup;
    setup.AppDir = AppDir();
    setup.Dialogs = &dialogs_;
    // Both lambdas read the fixture's members when called, so a test may change fonts_ before
    // Form() and lookUp_ at any time.
    setup.LoadFonts = [this] { return fonts_; };
    setup.LookUpFont = [this](const std::string& keyPath, const std::string& name) {
      lookUps_.push_back(name);
      return lookUp_(keyPath, name);
    };
    // Without a rule from the test, the setup keeps its own LocateSettings.
    if (locateSettings_) setup.LocateSettings = locateSettings_;
    setup.ShowInFolder = [this](const std::string& path) { shownInFolder_.push_back(path); };
    form_ = std::make_unique<TForm1>(std::move(setup));
  }
  return *form_;
}

TFormViewer& FormTest::Viewer() {
  if (!viewer_) {
    viewer_ = std::make_unique<TFormViewer>();
    TFormViewer* viewer = viewer_.get();
    // Form() is called here, so asking for the viewer first also builds the window.
    viewer->KeepOnScreenOf(&Form());
    Form().LinkViewer(*viewer);
  }
  return *viewer_;
}

std::string FormTest::MakeMovie(const std::string& name) {
  const std::string path = AppDir() + name;
  WriteFile(path, "");
  return path;
}

}  // namespace quenvik::test
