// "Generate" as the user meets it: the pointer, the report of movies that got no sheet,
// the bounded all-at-once run, the wait and the walk when the program ends.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QIcon>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/tool_queue.h"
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
      Probe(f).FileDropper1().DropPath(paths.back());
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
         Probe(f).SetExecutableText(tool);
       }},
      {"the font look-up fails", false,
       [](RunTest& t, TForm1& f) {
         Probe(f).Controls().chkUseFont->setChecked(true);
         t.lookUp_ = [](const std::string&, const std::string&) -> std::string {
           throw FontLookupError("Invalid data type");
         };
       }},
      {"the run is stopped", true,
       [](RunTest&, TForm1& f) { QTimer::singleShot(0, &f, [&f] { f.StopRun(); }); }},
  };
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  DropMovies(f, {"a.avi", "b.avi"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ::unsetenv("QUENVIK_TOOL_FAIL");
    Probe(f).SetExecutableText(ToolPath());
    lookUp_ = [](const std::string&, const std::string&) { return std::string(); };
    Probe(f).Controls().chkUseFont->setChecked(false);
    if (Probe(f).FileList().rowCount() < 2) DropMovies(f, {"b.avi"});
    dialogs_.Messages.clear();
    std::vector<int> duringRun, duringMessage;
    QTimer::singleShot(0, &f, [&] { duringRun.push_back(ShownCursor()); });
    dialogs_.OnMessage = [&](const std::string&) { duringMessage.push_back(ShownCursor()); };
    c.setUp(*this, f);
    ASSERT_TRUE(GenerateAndWait(f));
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
  ASSERT_TRUE(GenerateAndWait(f));
  std::string expected = "12 of 14 movies got no sheet:";
  for (int i = 1; i <= 10; ++i)
    expected += "\n" + paths[static_cast<std::size_t>(i)] + ": cannot decode";
  expected += "\nand 2 more";
  EXPECT_EQ(dialogs_.Messages, Lines{expected});
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 14);

  // All succeed: nothing is said.
  ::unsetenv("QUENVIK_TOOL_FAIL");
  dialogs_.Messages.clear();
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_TRUE(dialogs_.Messages.empty());

  // One movie, one failure.
  ::setenv("QUENVIK_TOOL_FAIL", "good 2", 1);
  Probe(f).FileList().RemoveRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_EQ(dialogs_.Messages,
            Lines{"1 of 1 movie got no sheet:\n" + paths.back() + ": cannot decode"});
}

// The same summary as a waited run, once the last tool has ended.
TEST_F(RunTest, AllAtOnceReportsWhenItsLastToolHasEnded) {
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_FAIL", "bad", 1);
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "100", 1);
  WriteFile(IniPath(), "[mtn]\nSynchronous=1\n");
  TForm1& f = Form();
  const std::vector<std::string> paths = DropMovies(f, {"bad 1.avi", "good.avi", "bad 2.avi"});
  Probe(f).Button1Click();
  bool early = false;
  ASSERT_TRUE(WaitFor([&] {
    early = early || (!dialogs_.Messages.empty() && Count("end") < 3);
    return !dialogs_.Messages.empty();
  }));
  EXPECT_FALSE(early);
  EXPECT_EQ(dialogs_.Messages, Lines{"2 of 3 movies got no sheet:\n" + paths[0] +
                                     ": cannot decode\n" + paths[2] + ": cannot decode"});
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 3);
}

TEST_F(RunTest, AllAtOnceRunsAtMostTheBoundAtATime) {
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "150", 1);
  WriteFile(IniPath(), "[mtn]\nSynchronous=1\n");
  TForm1& f = Form();
  f.show();
  DropMovies(f, Numbered(20));
  const int bound = Probe(f).ToolQueue1().Bound();
  ASSERT_EQ(bound, ToolQueue::DefaultBound());
  Probe(f).Button1Click();
  // The click has returned and the window is the user's while the tools go on.
  EXPECT_TRUE(f.Running());
  EXPECT_EQ(ShownCursor(), -1);
  EXPECT_EQ(Probe(f).ToolQueue1().Running(), std::min(bound, 20));
  bool usable = true;
  ASSERT_TRUE(WaitFor([&] {
    usable = usable && f.isEnabled() && Probe(f).ToolQueue1().Running() <= bound;
    return Count("end") == 20 && Probe(f).ToolQueue1().Running() == 0 && !f.Running();
  }));
  EXPECT_TRUE(usable);
  EXPECT_EQ(Count("start"), 20);
  EXPECT_LE(MostAtOnce(), bound);
  EXPECT_GE(MostAtOnce(), std::min(bound, 2));
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 20);  // the bar counts the tools started
  EXPECT_TRUE(dialogs_.Messages.empty());
}

// Closing the window during an all-at-once run ends the running tools (no tool outlives
// the window), starts no queued one and closes once the last has ended, asking nothing.
TEST_F(RunTest, ClosingTheWindowEndsTheRunningToolsAndStartsNoMore) {
  const std::string gate = GatePath();
  TForm1& f = ShownAllAtOnceWithGate();
  DropMovies(f, Numbered(20));
  const int bound = Probe(f).ToolQueue1().Bound();
  Probe(f).Button1Click();
  ASSERT_TRUE(WaitFor([&] { return Count("start") == bound; }));
  EXPECT_FALSE(f.close());  // the run ends first
  EXPECT_EQ(Probe(f).Controls().Button1->text(), "Stopping...");
  ASSERT_TRUE(WaitFor([&] { return !f.isVisible(); }, 5));
  EXPECT_EQ(Probe(f).ToolQueue1().Running(), 0);
  EXPECT_TRUE(dialogs_.Messages.empty());  // nothing asked
  WriteFile(gate, "");
  WaitFor([] { return false; }, 0.3);
  EXPECT_EQ(Count("start"), bound);
  EXPECT_EQ(Count("end"), 0);
}

// Stop in an all-at-once run ends the running tools as in a waited run: the button reads
// "Stopping..." until they have ended, and the summary counts them as stopped.
TEST_F(RunTest, AllAtOnceStopEndsTheRunningToolsAndStartsNoMore) {
  const std::string gate = GatePath();
  TForm1& f = ShownAllAtOnceWithGate();
  const int bound = Probe(f).ToolQueue1().Bound();
  const int movies = bound + 3;
  DropMovies(f, Numbered(movies));
  const std::string expected = "Stopped after 0 of " + std::to_string(movies) +
                               " movies: 0 made, " + std::to_string(bound) + " stopped.";
  Probe(f).Button1Click();
  ASSERT_TRUE(WaitFor([&] { return Count("start") == bound; }));
  EXPECT_TRUE(Probe(f).Controls().lvFiles->isEnabled());  // readable meanwhile
  EXPECT_EQ(Probe(f).Controls().Button1->text(), "Stop");
  Probe(f).Button1Click();
  EXPECT_EQ(Probe(f).ToolQueue1().Waiting(), 0);
  EXPECT_EQ(Probe(f).Controls().Button1->text(), "Stopping...");
  EXPECT_FALSE(Probe(f).Controls().Button1->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return !dialogs_.Messages.empty(); }));
  EXPECT_EQ(Count("start"), bound);
  EXPECT_EQ(Count("end"), 0);
  EXPECT_EQ(dialogs_.Messages, Lines{expected});
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 0);
  EXPECT_EQ(Probe(f).Controls().Button1->text(), "Generate");
  EXPECT_TRUE(Probe(f).Controls().Button1->isEnabled());
  // Escape stops the same way.
  dialogs_.Messages.clear();
  Probe(f).Button1Click();
  ASSERT_TRUE(WaitFor([&] { return Count("start") == 2 * bound; }));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(Probe(f).Controls().Button1, &escape);
  EXPECT_EQ(Probe(f).ToolQueue1().Waiting(), 0);
  ASSERT_TRUE(WaitFor([&] { return !dialogs_.Messages.empty(); }));
  EXPECT_EQ(Count("start"), 2 * bound);
  EXPECT_EQ(dialogs_.Messages, Lines{expected});
  WriteFile(gate, "");
}

// Our children that are still there (running, or ended and not reaped).
int ChildProcesses() {
  int children = 0;
  const std::string self = std::to_string(::getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    children += ppid == self;
  }
  return children;
}

// Stop and close behave alike whether the run waits for each tool or starts them together,
// also with tools that ignore SIGTERM: they are killed after the grace period, no tool is
// left, and the end message (after a stop) counts them as stopped.
TEST_F(RunTest, StopAndCloseEndEveryToolInBothModes) {
  struct Case {
    bool atOnce;
    bool close;
  };
  for (const Case c :
       {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.atOnce ? "all at once, " : "waited, ") +
                 (c.close ? "close" : "stop"));
    InstallFakeTool(ToolPath());
    ::setenv("QUENVIK_TOOL_SLEEP_MS", "30000", 1);
    ::setenv("QUENVIK_TOOL_IGNORE_TERM", "1", 1);
    WriteFile(IniPath(), std::string("[mtn]\nSynchronous=") + (c.atOnce ? "1" : "0") + "\n");
    std::filesystem::remove(LogPath());
    dialogs_.Messages.clear();
    TForm1& f = Form();
    f.show();
    DropMovies(f, {"a.avi", "b.avi", "c.avi"});
    const int running = c.atOnce ? std::min(3, Probe(f).ToolQueue1().Bound()) : 1;
    Probe(f).Button1Click();
    ASSERT_TRUE(WaitFor([&] { return Count("start") == running; }));
    if (c.close) {
      EXPECT_FALSE(f.close());
    } else {
      Probe(f).Controls().Button1->click();
    }
    EXPECT_EQ(Probe(f).Controls().Button1->text(), "Stopping...");
    EXPECT_FALSE(Probe(f).Controls().Button1->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !f.Running(); }, 5));
    EXPECT_EQ(ChildProcesses(), 0);
    EXPECT_EQ(Count("end"), 0);
    if (c.close) {
      EXPECT_FALSE(f.isVisible());
      EXPECT_TRUE(dialogs_.Messages.empty());
    } else {
      EXPECT_EQ(dialogs_.Messages, Lines{"Stopped after 0 of 3 movies: 0 made, " +
                                         std::to_string(running) + " stopped."});
      EXPECT_EQ(Probe(f).Controls().Button1->text(), "Generate");
    }
    ForgetForm();
    ::unsetenv("QUENVIK_TOOL_IGNORE_TERM");
  }
}

// "Stop" (the Generate button during a waited run, or Escape) ends the running tool,
// starts no further one and gives the window back.
TEST_F(RunTest, StopEndsTheRunningToolAndStartsNoMore) {
  struct Case {
    const char* way;
    std::function<void(TForm1&)> stop;
  };
  const Case cases[] = {
      {"the button", [](TForm1& f) { Probe(f).Controls().Button1->click(); }},
      {"Escape",
       [](TForm1& f) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(Probe(f).Controls().Button1, &escape);
       }},
  };
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_FAIL", "bad", 1);
  ::setenv("QUENVIK_TOOL_WRITE_SHEET", "1", 1);
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "30000", 1);
  ::setenv("QUENVIK_TOOL_SLOW", "c.avi", 1);  // the third tool is still at work
  TForm1& f = Form();
  f.show();
  const std::vector<std::string> paths = DropMovies(f, {"good.avi", "bad.avi", "c.avi", "d.avi"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    std::filesystem::remove(LogPath());
    std::filesystem::remove(AppDir() + "good_s.jpg");
    dialogs_.Messages.clear();
    bool lockedButStoppable = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &f, [&] {
      if (Count("start") == 3 && f.Running() && poll.isActive()) {
        poll.stop();
        // The list stays readable (enabled, so its icons keep their colours) but takes
        // no drops.
        lockedButStoppable = Probe(f).Controls().lvFiles->isEnabled() &&
                             !Probe(f).Controls().lvFiles->viewport()->acceptDrops() &&
                             !Probe(f).Controls().PageControl1->tabBar()->isEnabled() &&
                             Probe(f).Controls().Button1->isEnabled() &&
                             Probe(f).Controls().Button1->text() == "Stop";
        c.stop(f);
      }
    });
    poll.start(5);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(GenerateAndWait(f));
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(lockedButStoppable);
    EXPECT_EQ(Count("start"), 3);
    EXPECT_EQ(Count("end"), 2);  // the third tool was ended, the fourth never started
    EXPECT_FALSE(f.Running());
    EXPECT_TRUE(Probe(f).Controls().lvFiles->isEnabled());
    EXPECT_TRUE(Probe(f).Controls().PageControl1->tabBar()->isEnabled());
    EXPECT_EQ(Probe(f).Controls().Button1->text(), "Generate");
    EXPECT_EQ(ShownCursor(), -1);
    EXPECT_EQ(dialogs_.Messages, Lines{"Stopped after 2 of 4 movies: 1 made, 1 got no sheet, "
                                       "1 stopped:\n" +
                                       paths[1] + ": cannot decode"});
    // The stopped movie is as it was, not failed.
    EXPECT_EQ(Probe(f).FileList().Entry(2).State, SheetState::kNone);
    EXPECT_EQ(Probe(f).FileList().Entry(3).State, SheetState::kNone);
  }
}

// Closing the window during a run stops it and closes within two seconds, also when the
// tool ignores SIGTERM (it is killed after a grace period); the settings are saved.
TEST_F(RunTest, CloseDuringARunStopsItAndClosesWithinTheBound) {
  for (const bool ignoresTerm : {false, true}) {
    SCOPED_TRACE(ignoresTerm ? "tool ignores SIGTERM" : "tool ends on SIGTERM");
    InstallFakeTool(ToolPath());
    ::setenv("QUENVIK_TOOL_SLEEP_MS", "30000", 1);
    if (ignoresTerm) ::setenv("QUENVIK_TOOL_IGNORE_TERM", "1", 1);
    std::filesystem::remove(IniPath());
    std::filesystem::remove(LogPath());
    TForm1& f = Form();
    f.show();
    Probe(f).Controls().tbColumns->setValue(7);
    DropMovies(f, {"a.avi", "b.avi"});
    QElapsedTimer sinceClose;
    bool closeRefused = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &f, [&] {
      if (Count("start") == 1 && poll.isActive()) {
        poll.stop();
        sinceClose.start();
        closeRefused = !f.close();  // the run ends first, then the window closes
      }
    });
    poll.start(5);
    Probe(f).Button1Click();
    ASSERT_TRUE(WaitFor([&] { return sinceClose.isValid() && !f.isVisible(); }, 5));
    EXPECT_LT(sinceClose.elapsed(), 2000);
    EXPECT_TRUE(closeRefused);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dialogs_.Messages.empty());
    EXPECT_NE(ReadFile(IniPath()).find("\nColumns=7\n"), std::string::npos);
    EXPECT_EQ(Count("start"), 1);
    WaitFor([] { return false; }, 0.2);
    EXPECT_EQ(Count("end"), 0);  // the tool is gone, not finished
    ForgetForm();
    ::unsetenv("QUENVIK_TOOL_IGNORE_TERM");
  }
}

// Each row shows its sheet's state: before, during and after a run of good and failing
// movies; the tooltip and the accessible description say why a movie got no sheet.
TEST_F(RunTest, RowsShowTheStateOfTheirSheets) {
  InstallFakeTool(ToolPath());
  ::setenv("QUENVIK_TOOL_FAIL", "bad", 1);
  ::setenv("QUENVIK_TOOL_WRITE_SHEET", "1", 1);
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "150", 1);
  WriteFile(AppDir() + "old_s.jpg", "");
  TForm1& f = Form();
  const std::vector<std::string> paths = DropMovies(f, {"old.avi", "new.avi", "bad.avi"});
  FileListModel& list = Probe(f).FileList();
  const auto state = [&](int row) { return list.Entry(row).State; };
  const auto text = [&](int row, int role) { return list.index(row, 2).data(role).toString(); };
  EXPECT_EQ(state(0), SheetState::kPresent);
  EXPECT_TRUE(text(0, Qt::ToolTipRole).startsWith("Sheet from "));
  EXPECT_EQ(state(1), SheetState::kNone);
  EXPECT_EQ(text(1, Qt::ToolTipRole), "No sheet yet");

  std::vector<std::set<SheetState>> seen(3);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &f, [&] {
    for (int row = 0; row < 3; ++row) seen[static_cast<std::size_t>(row)].insert(state(row));
  });
  poll.start(5);
  ASSERT_TRUE(GenerateAndWait(f));
  poll.stop();
  for (int row = 0; row < 3; ++row)
    EXPECT_TRUE(seen[static_cast<std::size_t>(row)].count(SheetState::kMaking));

  EXPECT_EQ(state(0), SheetState::kMade);
  EXPECT_EQ(state(1), SheetState::kMade);
  EXPECT_EQ(state(2), SheetState::kFailed);
  EXPECT_TRUE(text(1, Qt::ToolTipRole).startsWith("Sheet made "));
  const QString why = "No sheet: " + QString::fromStdString(paths[2]) + ": cannot decode";
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(list.index(2, column).data(Qt::ToolTipRole).toString(), why);
    EXPECT_EQ(list.index(2, column).data(Qt::AccessibleDescriptionRole).toString(), why);
  }
  // An icon before the file name, of its own kind for each state.
  const auto icon = [&](int row) {
    return list.index(row, 2).data(Qt::DecorationRole).value<QIcon>();
  };
  EXPECT_FALSE(icon(1).isNull());
  EXPECT_FALSE(icon(2).isNull());
  EXPECT_NE(icon(1).cacheKey(), icon(2).cacheKey());
  EXPECT_TRUE(list.index(2, 3).data(Qt::DecorationRole).isNull());

  // A failed row shows no viewer and no message when selected.
  dialogs_.Messages.clear();
  TFormViewer& viewer = Viewer();
  Probe(f).Controls().lvFiles->selectRow(2);
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_TRUE(dialogs_.Messages.empty());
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
  Probe(f).FileDropper1().DropPaths({root});
  EXPECT_FALSE(f.isVisible());
  EXPECT_LE(Probe(f).FileList().rowCount(), 1);
  // A later drop (the window shown again) is walked as usual.
  f.show();
  Probe(f).FileDropper1().DropPaths({root});
  EXPECT_GE(Probe(f).FileList().rowCount(), 200);
}

}  // namespace
}  // namespace quenvik::test
