// "Generate" on the real window with a stand-in tool that logs what it was given.
#include <sys/stat.h>

#include <QApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/thumbnail_options.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

using Lines = std::vector<std::string>;

class GenerateTest : public FormTest {
 protected:
  // Three rows, in this order; the second has a blank in its name.
  void DropThreeMovies(TForm1& f) {
    for (const char* name : {"b.avi", "a movie.avi", "c.mpg"}) {
      movies_.push_back(MakeMovie(name));
      Probe(f).FileDropper1().DropPath(movies_.back());
    }
    ASSERT_EQ(Probe(f).FileList().rowCount(), 3);
  }

  // The blank-skip element follows the user's decimal separator.
  static std::string BlankArgument() {
    Lines list;
    BuildArguments(ThumbnailOptions{}, "m", list);
    return list.at(12);
  }

  static Lines DefaultArguments(const std::string& movie) {
    return {"-P",  "-h32", "-n",   "-c3", "-r4", "-s120",         "-w1024",
            "-g0", "-j80", "-D12", "-B0", "-E0", BlankArgument(), movie};
  }

  // The start lines of the log, each as (folder, arguments).
  std::vector<std::pair<std::string, Lines>> Starts() const {
    std::vector<std::pair<std::string, Lines>> starts;
    for (const std::string& line : ReadLog(LogPath())) {
      Lines parts = SplitTabs(line);
      if (parts[0] != "start") continue;
      starts.emplace_back(parts[1], Lines(parts.begin() + 2, parts.end()));
    }
    return starts;
  }

  std::vector<std::string> movies_;
};

TEST_F(GenerateTest, RunsTheToolOncePerRowInOrderWaitingForEach) {
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  DropThreeMovies(f);
  ASSERT_TRUE(GenerateAndWait(f));

  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 3u);
  const std::string folder = AppDir().substr(0, AppDir().size() - 1);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(starts[i].first, folder);
    EXPECT_EQ(starts[i].second, DefaultArguments(movies_[i]));
  }
  // Each tool ended before the next began.
  const Lines log = ReadLog(LogPath());
  ASSERT_EQ(log.size(), 6u);
  for (std::size_t i = 0; i < 6; i += 2) {
    EXPECT_EQ(SplitTabs(log[i])[0], "start");
    EXPECT_EQ(log[i + 1], "end");
  }
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->maximum(), 3);
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 3);
  EXPECT_TRUE(f.isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(GenerateTest, SettingsPageAndFontReachTheArguments) {
  InstallFakeTool(ToolPath());
  WriteFile(IniPath(),
            "[mtn]\nColumns=5\nRows=0\nTimestamp=0\nAddTitle=1\nTitle=Say \"hi\"\n"
            "UseFont=1\nFont=tahoma (truetype)\n");
  TForm1& f = Form();
  Probe(f).FileDropper1().DropPath(MakeMovie("x.avi"));
  ASSERT_TRUE(GenerateAndWait(f));
  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].second,
            (Lines{"-P", "-h32", "-n", "-c5", "-r0", "-s120", "-w1024", "-g0", "-j80", "-D12",
                   "-B0", "-E0", BlankArgument(), "-f", "/fonts/Tahoma (TrueType).ttf", "-t", "-T",
                   "Say \"hi\"", AppDir() + "x.avi"}));
  EXPECT_EQ(lookUps_, (Lines{"Tahoma (TrueType)"}));
}

TEST_F(GenerateTest, SynchronousStartsAllAtOnceAndReturns) {
  InstallFakeTool(ToolPath());
  const std::string gate = AppDir() + "gate";
  ::setenv("QUENVIK_TOOL_GATE", gate.c_str(), 1);
  WriteFile(IniPath(), "[mtn]\nSynchronous=1\n");
  TForm1& f = Form();
  ASSERT_FALSE(Probe(f).AppExec1().Wait());
  DropThreeMovies(f);
  Probe(f).Button1Click();
  // Every tool is started at once and held at its gate; the window stays the user's and
  // the run lasts until they have ended.
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->maximum(), 3);
  EXPECT_TRUE(f.isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Starts().size() == 3; }));
  EXPECT_EQ(ReadLog(LogPath()).size(), 3u);  // no tool has ended
  EXPECT_TRUE(f.Running());
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 0);
  WriteFile(gate, "");
  ASSERT_TRUE(WaitFor([&] { return ReadLog(LogPath()).size() == 6 && !f.Running(); }));
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 3);
  std::multiset<Lines> got;
  for (const auto& start : Starts()) got.insert(start.second);
  std::multiset<Lines> expected;
  for (const std::string& movie : movies_) expected.insert(DefaultArguments(movie));
  EXPECT_EQ(got, expected);
}

TEST_F(GenerateTest, MissingToolShowsMessageAndTheFiletypesPage) {
  TForm1& f = Form();  // the Browse at start is cancelled
  DropThreeMovies(f);
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_EQ(dialogs_.Requests.size(), 2u);
  EXPECT_EQ(dialogs_.Messages, (Lines{"Cannot find mtn.exe executable file, Please locate it."}));
  EXPECT_EQ(Probe(f).Controls().PageControl1->currentIndex(), 2);
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
  EXPECT_TRUE(f.isEnabled());
}

TEST_F(GenerateTest, BrowseDuringTheRunLocatesTheTool) {
  TForm1& f = Form();  // cancelled at start
  const std::string tool = AppDir() + "bin dir/mtn.exe";
  std::filesystem::create_directories(AppDir() + "bin dir");
  InstallFakeTool(tool);
  dialogs_.Answers.push_back(tool);
  Probe(f).FileDropper1().DropPath(MakeMovie("x.avi"));
  ASSERT_TRUE(GenerateAndWait(f));
  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].first, AppDir() + "bin dir");
  EXPECT_TRUE(dialogs_.Messages.empty());
}

// One message for the run, not one per row: it names the tool and the cause, and the
// rows are as they were.
TEST_F(GenerateTest, AToolThatCannotStartStopsTheRunWithOneMessage) {
  struct Case {
    const char* what;
    const char* content;
    mode_t mode;
    const char* cause;
  };
  const Case cases[] = {
      {"not executable", "#!/bin/sh\n", 0644, "permission denied"},
      {"no program format", "\x01\x02 not a program", 0755, "not a program this system can run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormTest::dialogs_ = ScriptedDialogs{};
    const std::string tool = AppDir() + c.what + ".exe";
    WriteFile(tool, c.content);
    ::chmod(tool.c_str(), c.mode);
    dialogs_.Answers.push_back(tool);
    TForm1& f = Form();  // created once; the first case's Browse at start takes the tool
    Probe(f).SetExecutableText(tool);
    if (Probe(f).FileList().rowCount() == 0) {
      DropThreeMovies(f);
      for (int i = 0; i < 47; ++i)
        Probe(f).FileDropper1().DropPath(MakeMovie(std::to_string(i) + ".avi"));
    }
    ASSERT_EQ(Probe(f).FileList().rowCount(), 50);
    ASSERT_TRUE(GenerateAndWait(f));
    EXPECT_EQ(dialogs_.Messages,
              Lines{"The sheet tool " + tool + " cannot be started: " + c.cause + "."});
    for (int row = 0; row < 50; ++row)
      EXPECT_EQ(Probe(f).FileList().Entry(row).State, SheetState::kNone);
    EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 0);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
  }
}

TEST_F(GenerateTest, AFailureOfAnotherKindIsShownAndTheWindowIsUsable) {
  InstallFakeTool(ToolPath());
  WriteFile(IniPath(), "[mtn]\nUseFont=1\n");
  lookUp_ = [](const std::string&, const std::string& name) -> std::string {
    throw FontLookupError("Invalid data type for '" + name + "'");
  };
  TForm1& f = Form();
  DropThreeMovies(f);
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_EQ(dialogs_.Messages, (Lines{"Invalid data type for 'Tahoma (TrueType)'"}));
  EXPECT_TRUE(f.isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(f.Running());
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

// The run works from the list as it was when Generate was pressed: rows that go meanwhile
// still get their sheets, and the list is not touched for them.
TEST_F(GenerateTest, AListThatShrinksDuringTheRunDoesNotDisturbIt) {
  InstallFakeTool(ToolPath());
  const std::string gate = AppDir() + "gate";
  ::setenv("QUENVIK_TOOL_GATE", gate.c_str(), 1);
  TForm1& f = Form();
  DropThreeMovies(f);
  QTimer::singleShot(0, [&] {
    Probe(f).FileList().RemoveRows({1, 2});
    WriteFile(gate, "");
  });
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_EQ(Starts().size(), 3u);
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_EQ(Probe(f).FileList().rowCount(), 1);
  EXPECT_TRUE(f.isEnabled());
}

// An empty list still locks and unlocks the window and looks the font up; without a font
// table or with "Font" unchecked nothing is looked up.
TEST_F(GenerateTest, TheFontIsLookedUpOnlyWhenItIsUsed) {
  InstallFakeTool(ToolPath());
  struct Case {
    bool found;
    bool use;
    Lines lookUps;
  };
  const Case cases[] = {{true, true, {"Tahoma (TrueType)"}}, {false, true, {}}, {true, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.found) + std::to_string(c.use));
    fonts_.FontKeyFound = c.found;
    WriteFile(IniPath(), std::string("[mtn]\nUseFont=") + (c.use ? "1" : "0") + "\n");
    lookUps_.clear();
    TForm1& f = Form();
    ASSERT_TRUE(GenerateAndWait(f));
    EXPECT_EQ(lookUps_, c.lookUps);
    EXPECT_TRUE(dialogs_.Messages.empty());
    EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 0);
    EXPECT_TRUE(Probe(f).Controls().PageControl1->isEnabled());
    ForgetForm();
  }
}

// The program's working directory stays where it was started; the tool runs in its own.
TEST_F(GenerateTest, TheWorkingDirectoryIsUnchangedAfterARun) {
  InstallFakeTool(ToolPath());
  const std::filesystem::path before = std::filesystem::current_path();
  TForm1& f = Form();
  DropThreeMovies(f);
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_EQ(std::filesystem::current_path(), before);
  ASSERT_EQ(Starts().size(), 3u);
  EXPECT_EQ(Starts()[0].first, AppDir().substr(0, AppDir().size() - 1));
}

}  // namespace
}  // namespace quenvik::test
