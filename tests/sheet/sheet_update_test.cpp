// -u: a movie whose sheet is up to date is passed over, and Quenvik's own check agrees with
// the tool's. A remade sheet is still replaced whole when the tool is stopped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/jpeg_comment.h"
#include "base/sheet_options.h"
#include "base/sheet_record.h"
#include "base/unique_fd.h"
#include "engine/command_line.h"
#include "engine/sheet_up_to_date_check.h"
#include "engine/thumbnail_options.h"
#include "sheet_test_support.h"

namespace quenvik::sheet::testing {
namespace {

void SetMtime(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::optional<std::string> RecordIn(const std::string& sheet) {
  return ReadJpegComment(sheet, kRecordPrefix);
}

// Our sheet's bytes without its comment segment: a whole JPEG that records nothing.
std::string WithoutComment(std::string jpeg) {
  const size_t at = jpeg.find("\xff\xfe");
  if (at == std::string::npos) return jpeg;
  const size_t length =
      (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
  return jpeg.erase(at, length + 2);
}

// The small test movie copied into a fresh folder as `name`, last changed 1,000 s ago.
struct MovieFolder {
  std::string dir, movie, sheet;
};
std::optional<MovieFolder> FreshMovie(const std::string& name, std::string* why) {
  const auto source = TestMovie("h264.mp4", why);
  if (!source) return std::nullopt;
  MovieFolder f;
  f.dir = MakeTempDir();
  f.movie = f.dir + "/" + name + ".mp4";
  f.sheet = f.dir + "/" + name + "_s.jpg";
  CopyFile(*source, f.movie);
  SetMtime(f.movie, std::time(nullptr) - 1000);
  return f;
}

struct UpdateCase {
  const char* what;
  // Changes the sheet (made with kArgs, newer than the movie) before the run with -u.
  std::function<void(const std::string& sheet, time_t movie_time)> prepare;
  bool skipped;
};

TEST(SheetUpdate, SkipsOnlyAnUpToDateSheet) {
  std::string why;
  const auto folder = FreshMovie("m", &why);
  if (!folder) GTEST_SKIP() << why;
  const auto& [dir, movie, sheet] = *folder;
  const time_t movie_time = std::time(nullptr) - 1000;
  SetMtime(movie, movie_time);
  const std::vector<std::string> args = {"-c2", "-r2", "-w320", "-j70"};
  const std::string record = SheetRecord(ParseOptions({"-c2", "-r2", "-w320", "-j70", movie}));

  const std::vector<UpdateCase> cases = {
      {"missing", [](const std::string& s, time_t) { ::unlink(s.c_str()); }, false},
      {"up to date", [](const std::string&, time_t) {}, true},
      {"as old as the movie", [](const std::string& s, time_t t) { SetMtime(s, t); }, true},
      {"older than the movie", [](const std::string& s, time_t t) { SetMtime(s, t - 1); }, false},
      {"made with other options",
       [&](const std::string&, time_t) {
         ASSERT_EQ(RunTool({"-c3", "-r2", "-w320", "-j70", movie}).exit_code, 0);
       },
       false},
      {"not a JPEG", [](const std::string& s, time_t) { WriteFile(s, "not a picture"); }, false},
      {"a JPEG without record",
       [](const std::string& s, time_t) { WriteFile(s, WithoutComment(ReadFile(s))); }, false},
      {"cut off in its header",
       [](const std::string& s, time_t) { WriteFile(s, ReadFile(s).substr(0, 40)); }, false},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> make = args;
    make.push_back(movie);
    ASSERT_EQ(RunTool(make).exit_code, 0);
    c.prepare(sheet, movie_time);
    const std::string before = Exists(sheet) ? ReadFile(sheet) : "";
    const ino_t inode = Inode(sheet);

    std::vector<std::string> update = {"-u", "-v"};
    update.insert(update.end(), make.begin(), make.end());
    const RunResult r = RunTool(update);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const bool said_up_to_date = r.err.find(movie + ": sheet is up to date\n") != std::string::npos;
    EXPECT_EQ(said_up_to_date, c.skipped) << r.err;
    if (c.skipped) {
      EXPECT_EQ(Inode(sheet), inode);
      EXPECT_EQ(ReadFile(sheet), before);
    } else {
      EXPECT_TRUE(DecodeJpeg(sheet));
      EXPECT_EQ(RecordIn(sheet), record);
    }
    EXPECT_EQ(ListDir(dir).size(), 2u);
  }
}

// One run over several movies, sheets into another folder under another suffix: the one up to
// date there is passed over, the others are made or fail as without -u.
TEST(SheetUpdate, SeveralMoviesWithOutputFolder) {
  std::string why;
  const auto folder = FreshMovie("a", &why);
  if (!folder) GTEST_SKIP() << why;
  const std::string& dir = folder->dir;
  CopyFile(folder->movie, dir + "/b.mp4");
  WriteFile(dir + "/c.mp4", "not a movie");
  ASSERT_EQ(::mkdir((dir + "/out").c_str(), 0755), 0);
  const std::vector<std::string> where = {"-O", dir + "/out", "-o", "_t.jpg", "-c2", "-r1"};
  std::vector<std::string> first = where;
  first.push_back(dir + "/a.mp4");
  ASSERT_EQ(RunTool(first).exit_code, 0);
  const ino_t a_sheet = Inode(dir + "/out/a_t.jpg");

  std::vector<std::string> again = {"-u", "-v"};
  again.insert(again.end(), where.begin(), where.end());
  again.insert(again.end(), {dir + "/a.mp4", dir + "/b.mp4", dir + "/c.mp4"});
  const RunResult r = RunTool(again);
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(r.err.find(dir + "/a.mp4: sheet is up to date\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(dir + "/b.mp4: sheet is up to date"), std::string::npos) << r.err;
  EXPECT_EQ(Inode(dir + "/out/a_t.jpg"), a_sheet);
  EXPECT_TRUE(DecodeJpeg(dir + "/out/b_t.jpg"));
  EXPECT_FALSE(Exists(dir + "/out/c_t.jpg"));
}

// The list Quenvik builds for the tool, split as its launcher splits it: the record that
// Quenvik reads ahead is the one the tool wrote, whether the blank skip came with a decimal
// comma or a point, with a font whose path holds a blank and a quoted title.
TEST(SheetUpdate, QuenviksCheckAgreesWithTheTool) {
  std::string why;
  const auto folder = FreshMovie("a movie", &why);
  if (!folder) GTEST_SKIP() << why;
  const auto& [dir, movie, sheet] = *folder;
  const std::string font = dir + "/My Font.ttf";
  CopyFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);

  ThumbnailOptions o;
  o.Columns = 2;
  o.Rows = 1;
  o.Width = 3;
  o.FontFile = font;
  o.AddTitle = true;
  o.Title = "A \"quoted\" title";
  auto params_for = [&](const ThumbnailOptions& options, const std::string& separator) {
    std::vector<std::string> list;
    BuildArguments(options, movie, list);
    for (std::string& p : list) {
      if (p.rfind("-b", 0) == 0) p = "-b0" + separator + "80";
    }
    return list;
  };
  const std::vector<std::string> comma = params_for(o, ",");
  std::vector<std::string> argv = SplitCommandLine(JoinCommandLine("mtn.exe", comma));
  argv.erase(argv.begin());

  EXPECT_FALSE(SheetsUpToDateForParams(comma));  // no sheet yet
  const RunResult r = RunTool(argv);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(SheetsUpToDateForParams(comma));
  EXPECT_TRUE(SheetsUpToDateForParams(params_for(o, ".")));
  ThumbnailOptions other = o;
  other.Columns = 3;
  EXPECT_FALSE(SheetsUpToDateForParams(params_for(other, ".")));
  SetMtime(movie, std::time(nullptr) + 1000);
  EXPECT_FALSE(SheetsUpToDateForParams(comma));
}

// A sheet made with other options is being replaced when the tool is stopped: afterwards the
// folder holds the old sheet, byte for byte, or the new one whole with its record, and never
// a temporary file.
TEST(SheetUpdate, StoppedWhileRemakingLeavesOldOrNewSheetWhole) {
  std::string why;
  const auto folder = FreshMovie("m", &why);
  if (!folder) GTEST_SKIP() << why;
  const auto& [dir, movie, sheet] = *folder;
  ASSERT_EQ(RunTool({"-c2", "-r2", movie}).exit_code, 0);
  const std::string old_sheet = ReadFile(sheet);
  const std::vector<std::string> args = {"-u", "-c4", "-r6", "-w3000", "-j100", movie};
  const std::string new_record =
      SheetRecord(ParseOptions({"-c4", "-r6", "-w3000", "-j100", movie}));

  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunTool(args).exit_code, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  int stopped = 0;
  int kept_old = 0;
  constexpr int kRuns = 12;
  const UniqueFd null_fd(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  for (int i = 0; i < kRuns; ++i) {
    SCOPED_TRACE("stop " + std::to_string(i));
    WriteFile(sheet, old_sheet);
    const int sig = i % 2 == 0 ? SIGTERM : SIGINT;
    const pid_t pid = Spawn(MTN_EXE, args, {}, null_fd.Get());
    std::this_thread::sleep_for(whole * (i + 1) / kRuns);
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++stopped;
    EXPECT_EQ(ListDir(dir).size(), 2u);
    const std::string now = ReadFile(sheet);
    if (now == old_sheet) {
      ++kept_old;
    } else {
      EXPECT_TRUE(DecodeJpeg(sheet));
      EXPECT_EQ(RecordIn(sheet), new_record);
    }
  }
  EXPECT_GT(stopped, 0);
  EXPECT_GT(kept_old, 0);
}

}  // namespace
}  // namespace quenvik::sheet::testing
