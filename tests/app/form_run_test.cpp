// "Generate" as the user meets it: the pointer, the report of movies that got no sheet,
// the bounded all-at-once run, the wait and the walk when the program ends.
#include <signal.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/gui_wait.h"
#include "app/tool_queue.h"
#include "engine/process_start.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

using Lines = std::vector<std::string>;

// The pointer's shape as the application shows it over every window; -1 when nothing
// overrides the widgets' own cursors.
int ShownCursor() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? static_cast<int>(cursor->shape()) : -1;
}

class RunTest : public FormTest {
 public:
  using FormTest::AppDir;
  using FormTest::lookUp_;

 protected:
  std::vector<std::string> DropMovies(TForm1& f, const Lines& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      paths.push_back(MakeMovie(name));
      f.FileDropper1->DropPath(paths.back());
    }
    return paths;
  }
  static Lines Numbered(int count) {
    Lines names;
    for (int i = 0; i < count; ++i) names.push_back("m" + std::to_string(i) + ".avi");
    return names;
  }
  // The greatest number of tools that ran at once, by the log's start and end lines.
  int MostAtOnce() const {
    int now = 0, most = 0;
    for (const std::string& line : ReadLog(LogPath())) {
      now += line == "end" ? -1 : 1;
      most = std::max(most, now);
    }
    return most;
  }
  // The stand-in tool, once started, waits until this file exists.
  std::string GatePath() const { return AppDir() + "gate"; }
  // The shown window, set to start the tools all at once, with a stand-in tool that waits
  // for GatePath().
  TForm1& ShownAllAtOnceWithGate() {
    InstallFakeTool(ToolPath());
    ::setenv("QUENVIK_TOOL_GATE", GatePath().c_str(), 1);
    WriteFile(IniPath(), "[mtn]\nSynchronous=1\n");
    TForm1& f = Form();
    f.show();
    return f;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& line : ReadLog(LogPath())) n += SplitTabs(line)[0] == what;
    return n;
  }
};

TEST_F(RunTest, TheBusyPointerShowsForTheRunAndGoesOnEveryWayOut) {
  struct Case {
    const char* way;
    bool waits;  // a tool runs, so the run waits with events let through
    std::function<void(RunTest&, TForm1&)> setUp;
  };
  const Case cases[] = {
      {"the run ends", true, [](RunTest&, TForm1&) {}},
      {"every tool fails", true,
       [](RunTest&, TForm1&) { ::setenv("QUENVIK_TOOL_FAIL", ".avi", 1); }},
      {"the tool cannot start", false,
       [](RunTest& t, TForm1& f) {
         const std::string tool = t.AppDir() + "broken.exe";
         WriteFile(tool, "#!/bin/sh\n");
         ::chmod(tool.c_str(), 0644);
         f.SetExecutableText(tool);
       }},
      {"the font look-up fails", false,
       [](RunTest& t, TForm1& f) {
         f.chkUseFont->setChecked(true);
         t.lookUp_ = [](const std::string&, const std::string&) -> std::string {
           throw FontLookupError("Invalid data type");
         };
       }},
      {"the list shrinks during the run", true,
       [](RunTest&, TForm1& f) {
         QTimer::singleShot(0, &f, [&f] { f.FileList->RemoveRows({1}); });
       }},
  };
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  DropMovies(f, {"a.avi", "b.avi"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ::unsetenv("QUENVIK_TOOL_FAIL");
    f.SetExecutableText(ToolPath());
    lookUp_ = [](const std::string&, const std::string&) { return std::string(); };
    f.chkUseFont->setChecked(false);
    if (f.FileList->rowCount() < 2) DropMovies(f, {"b.avi"});
    dialogs_.Messages.clear();
    std::vector<int> duringRun, duringMessage;
    QTimer::singleShot(0, &f, [&] { duringRun.push_back(ShownCursor()); });
    dialogs_.OnMessage = [&](const std::string&) { duringMessage.push_back(ShownCursor()); };
    c.setUp(*this, f);
    f.Button1Click();
    if (c.waits) {
      EXPECT_EQ(duringRun, std::vector<int>{Qt::WaitCursor});
    }
    // A message box, during the run or after it, shows the normal pointer.
    EXPECT_FALSE(dialogs_.Messages.empty() && std::string(c.way) != "the run ends");
    EXPECT_EQ(duringMessage, std::vector<int>(duringMessage.size(), -1));
    EXPECT_EQ(ShownCursor(), -1);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(f.Running());
    QApplication::processEvents();  // a timer the run did not meet goes now
    dialogs_.OnMessage = nullptr;
  }
}

TEST_F(RunTest, MoviesThatGotNoSheetAreReportedInOneMessage) {
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_FAIL", "broken", 1);
  TForm1& f = Form();
  Lines names = {"good 1.avi"};
  for (int i = 0; i < 12; ++i) names.push_back("broken " + std::to_string(10 + i) + ".avi");
  names.push_back("good 2.avi");
  const std::vector<std::string> paths = DropMovies(f, names);
  f.Button1Click();
  std::string expected = "12 of 14 movies got no sheet:";
  for (int i = 1; i <= 10; ++i)
    expected += "\n" + paths[static_cast<std::size_t>(i)] + ": cannot decode";
  expected += "\nand 2 more";
  EXPECT_EQ(dialogs_.Messages, Lines{expected});
  EXPECT_EQ(f.ProgressBar1->value(), 14);

  // All succeed: nothing is said.
  ::unsetenv("QUENVIK_TOOL_FAIL");
  dialogs_.Messages.clear();
  f.Button1Click();
  EXPECT_TRUE(dialogs_.Messages.empty());

  // One movie, one failure.
  ::setenv("QUENVIK_TOOL_FAIL", "good 2", 1);
  f.FileList->RemoveRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  f.Button1Click();
  EXPECT_EQ(dialogs_.Messages,
            Lines{"1 of 1 movie got no sheet:\n" + paths.back() + ": cannot decode"});
}

TEST_F(RunTest, AllAtOnceReportsNothing) {
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_FAIL", ".avi", 1);
  WriteFile(IniPath(), "[mtn]\nSynchronous=1\n");
  TForm1& f = Form();
  DropMovies(f, {"a.avi", "b.avi", "c.avi"});
  f.Button1Click();
  ASSERT_TRUE(WaitFor([&] { return Count("end") == 3 && f.ToolQueue1->Running() == 0; }));
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(RunTest, AllAtOnceRunsAtMostTheBoundAtATime) {
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "150", 1);
  WriteFile(IniPath(), "[mtn]\nSynchronous=1\n");
  TForm1& f = Form();
  f.show();
  DropMovies(f, Numbered(20));
  const int bound = f.ToolQueue1->Bound();
  ASSERT_EQ(bound, TToolQueue::DefaultBound());
  f.Button1Click();
  // The run has returned and the window is the user's again while the tools go on.
  EXPECT_FALSE(f.Running());
  EXPECT_EQ(ShownCursor(), -1);
  EXPECT_EQ(f.ToolQueue1->Running() + f.ToolQueue1->Waiting(), 20);
  bool usable = true;
  ASSERT_TRUE(WaitFor([&] {
    usable = usable && f.isEnabled() && f.ToolQueue1->Running() <= bound;
    return Count("end") == 20 && f.ToolQueue1->Running() == 0;
  }));
  EXPECT_TRUE(usable);
  EXPECT_EQ(Count("start"), 20);
  EXPECT_LE(MostAtOnce(), bound);
  EXPECT_GE(MostAtOnce(), std::min(bound, 2));
  EXPECT_EQ(f.ProgressBar1->value(), 20);  // the bar counts the tools started
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(RunTest, ClosingTheWindowStartsNoMoreQueuedTools) {
  const std::string gate = GatePath();
  TForm1& f = ShownAllAtOnceWithGate();
  DropMovies(f, Numbered(20));
  const int bound = f.ToolQueue1->Bound();
  f.Button1Click();
  ASSERT_TRUE(WaitFor([&] { return Count("start") == bound; }));
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs_.Messages.empty());  // nothing asked
  WriteFile(gate, "");
  ASSERT_TRUE(WaitFor([&] { return f.ToolQueue1->Running() == 0; }));
  WaitFor([] { return false; }, 0.3);
  EXPECT_EQ(Count("start"), bound);
  EXPECT_EQ(Count("end"), bound);
}

// A second run while tools of the first still wait: the bar is the second run's and counts
// its starts only; the first run's tools still all run.
TEST_F(RunTest, AnotherRunsBarCountsOnlyItsOwnStarts) {
  const std::string gate = GatePath();
  TForm1& f = ShownAllAtOnceWithGate();
  const int bound = f.ToolQueue1->Bound();
  const int movies = bound + 3;
  DropMovies(f, Numbered(movies));
  f.Button1Click();
  ASSERT_TRUE(WaitFor([&] { return Count("start") == bound; }));
  f.Button1Click();  // the first run's last three are still waiting
  EXPECT_EQ(f.ProgressBar1->value(), 0);
  EXPECT_EQ(f.ToolQueue1->Waiting(), 3 + movies);
  WriteFile(gate, "");
  // In the queue's order: the first run's three, then the second run's tools, each counted.
  int last = 0;
  bool inStep = true;
  ASSERT_TRUE(WaitFor([&] {
    const int started = 2 * movies - f.ToolQueue1->Waiting();
    const int value = f.ProgressBar1->value();
    inStep = inStep && value == std::max(0, started - movies) && value >= last;
    last = value;
    return Count("end") == 2 * movies && f.ToolQueue1->Running() == 0;
  }));
  EXPECT_TRUE(inStep);
  EXPECT_EQ(f.ProgressBar1->value(), movies);
  EXPECT_EQ(f.ProgressBar1->maximum(), movies);
}

// Once the application has been told to quit, nested event loops return at once; the wait
// must reap the child all the same.
TEST(GuiWait, ReapsTheChildAfterTheApplicationWasToldToQuit) {
  pid_t pid = -1;
  int status = -2;
  bool stillThere = true;
  QTimer::singleShot(0, [&] {
    QCoreApplication::exit(0);
    pid = StartChild("/bin/sleep", {"sleep", "0.3"}).pid;
    ASSERT_GT(pid, 0);
    status = WaitRepainting(pid);
    stillThere = ::kill(pid, 0) == 0;
  });
  QCoreApplication::exec();
  EXPECT_FALSE(stillThere);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  errno = 0;
  EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);  // reaped: no zombie left
}

TEST_F(RunTest, ClosingTheWindowStopsAWalk) {
  TForm1& f = Form();
  f.show();
  const std::string root = AppDir() + "tree";
  for (int d = 0; d < 20; ++d) {
    for (int i = 0; i < 10; ++i) {
      const std::string dir = root + "/d" + std::to_string(d);
      std::filesystem::create_directories(dir);
      WriteFile(dir + "/m" + std::to_string(i) + ".avi", "");
    }
  }
  QTimer::singleShot(0, &f, [&f] { f.close(); });
  f.FileDropper1->DropPaths({root});
  EXPECT_FALSE(f.isVisible());
  EXPECT_LE(f.FileList->rowCount(), 1);
  // A later drop (the window shown again) is walked as usual.
  f.show();
  f.FileDropper1->DropPaths({root});
  EXPECT_GE(f.FileList->rowCount(), 200);
}

}  // namespace
}  // namespace quenvik::test
