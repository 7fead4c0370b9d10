// The run object on its own: its events and tally with the stand-in tool and the real
// queue, a tool that cannot start, and the pieces of the tool's path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run/generate_run.h"
#include "app/run/tool_queue.h"
#include "engine/command_line.h"
#include "engine/thumbnail_options.h"
#include "engine/tool_path.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

using Lines = std::vector<std::string>;

// What a run told, in order: "started 3", "row 2 made", "progress 1/3", "finished ...".
struct RunRecorder {
  explicit RunRecorder(GenerateRun& run) {
    QObject::connect(&run, &GenerateRun::started,
                     [this](int total) { events.push_back("started " + std::to_string(total)); });
    QObject::connect(&run, &GenerateRun::rowChanged,
                     [this](std::uint64_t id, RowEvent event, const std::string& reason) {
                       static const char* const kNames[] = {"started", "made", "up to date",
                                                            "failed", "stopped"};
                       std::string line =
                           "row " + std::to_string(id) + " " + kNames[static_cast<int>(event)];
                       if (!reason.empty()) line += ": " + reason;
                       events.push_back(line);
                     });
    QObject::connect(&run, &GenerateRun::progressed, [this](int done, int total) {
      events.push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
    });
    QObject::connect(&run, &GenerateRun::finished, [this](const RunTally& tally) {
      ++finished;
      made = tally.made;
      failures = tally.failures;
    });
  }
  Lines events;
  int finished = 0;
  int made = 0;
  Lines failures;
};

class GenerateRunTest : public ::testing::Test {
 protected:
  GenerateRunTest() {
    log_ = dir_ / "tool.log";
    ::setenv("QUENVIK_TOOL_LOG", log_.c_str(), 1);
  }
  ~GenerateRunTest() override {
    for (const char* name :
         {"QUENVIK_TOOL_LOG", "QUENVIK_TOOL_FAIL", "QUENVIK_TOOL_OURS", "QUENVIK_TOOL_CRASH",
          "QUENVIK_TOOL_SLOW", "QUENVIK_TOOL_SLEEP_MS", "QUENVIK_TOOL_GATE"}) {
      ::unsetenv(name);
    }
  }
  RunSnapshot Snapshot(const std::string& tool, int rows) {
    RunSnapshot snapshot;
    snapshot.tool = tool;
    for (int i = 0; i < rows; ++i) {
      snapshot.rows.push_back(
          {static_cast<std::uint64_t>(i + 1), dir_.Path() + "/m" + std::to_string(i) + ".avi"});
    }
    return snapshot;
  }

  // The tool lines of the log: one per process started, its arguments split.
  std::vector<Lines> Starts() const {
    std::vector<Lines> starts;
    for (const std::string& line : ReadLog(log_)) {
      if (line.rfind("start\t", 0) == 0) starts.push_back(SplitTabs(line));
    }
    return starts;
  }
  // The movies named after --results in a start line.
  static Lines ListedMovies(const Lines& start) {
    Lines movies;
    bool listed = false;
    for (const std::string& arg : start) {
      if (listed) movies.push_back(arg);
      listed = listed || arg == "--results";
    }
    return movies;
  }
  std::string Movie(int row) const { return dir_.Path() + "/m" + std::to_string(row) + ".avi"; }

  TempDir dir_;
  std::string log_;
  ToolQueue queue_{1};
};

// Our tool is handed the movies in one process; each row still gets its own events, its
// failure with the tool's words, and the arguments it would have alone.
TEST_F(GenerateRunTest, OurToolMakesSeveralMoviesInOneProcessWithEachRowsOwnResult) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_OURS", "1", 1);
  ::setenv("QUENVIK_TOOL_FAIL", "m1", 1);
  GenerateRun run(Snapshot(tool, 3), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  const std::string bad = Movie(1) + ": cannot decode";
  EXPECT_EQ(seen.events, (Lines{"started 3", "progress 0/3", "row 1 started", "row 1 made",
                                "progress 1/3", "row 2 started", "row 2 failed: " + bad,
                                "progress 2/3", "row 3 started", "row 3 made", "progress 3/3"}));
  EXPECT_EQ(seen.made, 2);
  EXPECT_EQ(seen.failures, Lines{bad});
  const std::vector<Lines> starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(ListedMovies(starts[0]), (Lines{Movie(0), Movie(1), Movie(2)}));

  // One movie alone: its arguments as ever.
  std::vector<std::string> alone;
  BuildArguments(ThumbnailOptions{}, Movie(0), alone);
  alone.pop_back();
  Lines expected = SplitCommandLine(JoinCommandLine("tool", alone));
  expected.erase(expected.begin());
  EXPECT_EQ(Lines(starts[0].begin() + 2, starts[0].end() - 4), expected);
}

// A tool that crashes on one movie fails that row with the way it ended; the movies it had
// not reached go to a new process and get their sheets.
TEST_F(GenerateRunTest, ACrashFailsItsMovieAndHandsTheRestToANewTool) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_OURS", "1", 1);
  ::setenv("QUENVIK_TOOL_CRASH", "/m1.avi", 1);
  GenerateRun run(Snapshot(tool, 4), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  EXPECT_EQ(seen.made, 3);
  EXPECT_EQ(seen.failures, Lines{Movie(1) + ": the sheet tool was ended by signal 11"});
  const std::vector<Lines> starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(ListedMovies(starts[0]), (Lines{Movie(0), Movie(1), Movie(2), Movie(3)}));
  EXPECT_EQ(ListedMovies(starts[1]), (Lines{Movie(2), Movie(3)}));
  EXPECT_FALSE(run.Tally().stopped);
}

// A stop in the middle of a list keeps the sheets made, stops the movie being made, and
// starts nothing for the rest.
TEST_F(GenerateRunTest, AStopMidListKeepsWhatWasMadeAndStartsNoMore) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_OURS", "1", 1);
  ::setenv("QUENVIK_TOOL_SLOW", "/m1.avi", 1);
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "20000", 1);
  GenerateRun run(Snapshot(tool, 4), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor(
      [&] { return std::count(seen.events.begin(), seen.events.end(), "row 2 started") > 0; }));
  run.Stop();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  EXPECT_EQ(seen.events, (Lines{"started 4", "progress 0/4", "row 1 started", "row 1 made",
                                "progress 1/4", "row 2 started", "row 2 stopped", "progress 1/4"}));
  EXPECT_EQ(run.Tally().stoppedTools, 1);
  EXPECT_TRUE(run.Tally().stopped);
  EXPECT_EQ(Starts().size(), 1u);
}

// Tools at once share the movies: every one of them runs, none takes them all.
TEST_F(GenerateRunTest, ToolsAtOnceShareTheMovies) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_OURS", "1", 1);
  const std::string gate = dir_ / "gate";
  ::setenv("QUENVIK_TOOL_GATE", gate.c_str(), 1);
  RunSnapshot snapshot = Snapshot(tool, 16);
  snapshot.atOnce = 4;
  GenerateRun run(std::move(snapshot), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  // Four tools at once, each at its first movie: none took all the movies.
  EXPECT_TRUE(WaitFor([&] { return queue_.Running() == 4; }));
  WriteFile(gate, "");
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  EXPECT_EQ(seen.made, 16);
  const std::vector<Lines> starts = Starts();
  ASSERT_LT(starts.size(), 16u);
  for (const Lines& start : starts) EXPECT_LE(ListedMovies(start).size(), 4u);
}

// A run that fits in its tools at once starts no more of them: each takes an even share.
TEST_F(GenerateRunTest, ARunThatFitsInItsToolsStartsNoMoreThanThose) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_OURS", "1", 1);
  RunSnapshot snapshot = Snapshot(tool, 40);
  snapshot.atOnce = 4;
  GenerateRun run(std::move(snapshot), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  EXPECT_EQ(seen.made, 40);
  const std::vector<Lines> starts = Starts();
  ASSERT_EQ(starts.size(), 4u);
  for (const Lines& start : starts) EXPECT_EQ(ListedMovies(start).size(), 10u);
}

// Tools at once end in any order; the failures are told in the order of the list.
TEST_F(GenerateRunTest, FailuresAreToldInTheOrderOfTheList) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_FAIL", "/m", 1);
  ::setenv("QUENVIK_TOOL_SLOW", "/m0", 1);
  ::setenv("QUENVIK_TOOL_SLEEP_MS", "300", 1);
  RunSnapshot snapshot = Snapshot(tool, 3);
  snapshot.atOnce = 3;
  GenerateRun run(std::move(snapshot), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  EXPECT_EQ(seen.failures, (Lines{Movie(0) + ": cannot decode", Movie(1) + ": cannot decode",
                                  Movie(2) + ": cannot decode"}));
}

// Another program in the tool's place is started once per movie, with no list.
TEST_F(GenerateRunTest, AToolNotOursIsStartedOncePerMovie) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  GenerateRun run(Snapshot(tool, 3), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  EXPECT_EQ(seen.made, 3);
  const std::vector<Lines> starts = Starts();
  ASSERT_EQ(starts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(starts[i].back(), Movie(i));
    EXPECT_TRUE(ListedMovies(starts[i]).empty());
  }
}

TEST_F(GenerateRunTest, ReportsEveryRowIntoOneTallyInListOrder) {
  const std::string tool = dir_ / "mtn.exe";
  InstallFakeTool(tool);
  ::setenv("QUENVIK_TOOL_FAIL", "m1", 1);
  GenerateRun run(Snapshot(tool, 2), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
  const std::string bad = dir_.Path() + "/m1.avi: cannot decode";
  EXPECT_EQ(seen.events,
            (Lines{"started 2", "progress 0/2", "row 1 started", "row 1 made", "progress 1/2",
                   "row 2 started", "row 2 failed: " + bad, "progress 2/2"}));
  EXPECT_EQ(seen.finished, 1);
  EXPECT_EQ(seen.made, 1);
  EXPECT_EQ(seen.failures, Lines{bad});
  EXPECT_FALSE(run.Tally().stopped);
  EXPECT_TRUE(run.StartFailure().isEmpty());
}

// The tool runs in its folder while the program's own stays where it was, and a relative
// path, made absolute once, names the same tool for every row.
TEST_F(GenerateRunTest, ARelativeToolPathServesEveryRowAndTheDirectoryStays) {
  std::filesystem::create_directories(dir_ / "tools");
  InstallFakeTool(dir_ / "tools/mtn.exe");
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path());
  GenerateRun run(Snapshot(AbsoluteToolPath("tools/mtn.exe"), 2), queue_, EnglishTexts());
  RunRecorder seen(run);
  run.Start();
  const bool ended = WaitFor([&] { return seen.finished > 0; });
  const std::filesystem::path during = std::filesystem::current_path();
  std::filesystem::current_path(start);
  ASSERT_TRUE(ended);
  EXPECT_EQ(during, std::filesystem::path(dir_.Path()));
  EXPECT_EQ(seen.made, 2);
  const Lines log = ReadLog(log_);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(SplitTabs(log[0])[1], dir_ / "tools");
}

// A tool that cannot start stops the run at once with one message naming it and the cause;
// no row changes.
TEST_F(GenerateRunTest, AToolThatCannotStartStopsTheRunWithOneMessage) {
  struct Case {
    const char* what;
    bool create;
    mode_t mode;
    const char* cause;
  };
  const Case cases[] = {
      {"not executable", true, 0644, "permission denied"},
      {"removed", false, 0, "no such file"},
  };
  for (const int atOnce : {1, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at once " + std::to_string(atOnce));
      const std::string tool = dir_ / "tool.exe";
      std::filesystem::remove(tool);
      if (c.create) {
        WriteFile(tool, "#!/bin/sh\n");
        ::chmod(tool.c_str(), c.mode);
      }
      RunSnapshot snapshot = Snapshot(tool, 50);
      snapshot.atOnce = atOnce;
      GenerateRun run(std::move(snapshot), queue_, EnglishTexts());
      RunRecorder seen(run);
      run.Start();
      ASSERT_TRUE(WaitFor([&] { return seen.finished > 0; }));
      EXPECT_EQ(run.StartFailure().toStdString(),
                "The sheet tool " + tool + " cannot be started: " + c.cause + ".");
      EXPECT_EQ(seen.events, (Lines{"started 50", "progress 0/50"}));
      EXPECT_EQ(run.Tally().started, 0);
      EXPECT_EQ(queue_.Running() + queue_.Waiting(), 0);
    }
  }
}

TEST(ToolPath, WordPinsTheToolFolderAndKeepsBlanks) {
  EXPECT_EQ(ToolCommandWord("mtn.exe"), "\"./mtn.exe\"");
  EXPECT_EQ(ToolCommandWord("my tool"), "\"./my tool\"");
}

TEST(ToolPath, AFolderIsNoTool) {
  TempDir dir;
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_FALSE(FileExists(dir.Path() + "/"));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace quenvik::test
