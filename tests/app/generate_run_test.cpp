// The run object on its own: its events and tally with the stand-in tool and the real
// queue, a tool that cannot start, and the pieces of the tool's path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run/generate_run.h"
#include "app/run/tool_queue.h"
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
    for (const char* name : {"QUENVIK_TOOL_LOG", "QUENVIK_TOOL_FAIL"}) ::unsetenv(name);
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

  TempDir dir_;
  std::string log_;
  ToolQueue queue_{1};
};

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
