// Which stream, which files and which clock: the stream players would show, the movie file
// as the only file read, and stamps as players show the position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reference_frames.h"
#include "sheet/info_text.h"
#include "sheet/movie_reader.h"
#include "sheet_test_support.h"

namespace quenvik::sheet::testing {
namespace {

std::optional<std::string> X264Movie(const std::string& name, const std::vector<std::string>& args,
                                     std::string* why) {
  return MakeMovie(MovieRecipe{name, {"libx264"}, args}, why);
}

RunResult RunVerbose(const std::string& movie, const std::string& out_dir,
                     std::vector<std::string> args = {}) {
  args.insert(args.end(), {"-v", "-O", out_dir, movie});
  return RunTool(args);
}

struct StreamCase {
  std::string label;
  std::string file;
  std::vector<std::string> args;
  std::string expected;  // the chosen stream as the -v log names it
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.label; }

class SheetStreamChoice : public ::testing::TestWithParam<StreamCase> {};

TEST_P(SheetStreamChoice, TakesTheStreamAPlayerShows) {
  MOVIE_OR_SKIP(movie, X264Movie, GetParam().file, GetParam().args);
  const std::string dir = MakeTempDir();
  const RunResult r = RunVerbose(movie, dir, {"-c2", "-r2"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
  // Four shots of a moving picture: four different frames, not one picture four times.
  const std::vector<ShotLine> shots = ShotLines(r.err);
  ASSERT_EQ(shots.size(), 4u) << r.err;
  std::set<std::string> stamps;
  for (const ShotLine& s : shots) stamps.insert(s.stamp);
  EXPECT_EQ(stamps.size(), 4u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Movies, SheetStreamChoice,
    ::testing::Values(
        // A one-frame 1920x1080 picture as the first track, then the movie.
        StreamCase{"StillPictureTrackFirst",
                   "read-still-first.mov",
                   {"-f", "lavfi", "-i", "color=red:s=1920x1080:d=0.04:r=25", "-f", "lavfi", "-i",
                    "testsrc2=s=640x360:r=25:d=8", "-map", "0", "-map", "1", "-c:v", "libx264",
                    "-preset", "veryfast", "-pix_fmt", "yuv420p"},
                   "h264 640x360, shown 640x360, start 0.000 s, duration 8.000 s"},
        // Two tracks: the default one is the smaller.
        StreamCase{"DefaultTrackOfTwo",
                   "read-two-tracks.mkv",
                   {"-f",
                    "lavfi",
                    "-i",
                    "testsrc2=s=320x240:r=25:d=8",
                    "-f",
                    "lavfi",
                    "-i",
                    "testsrc=s=640x480:r=25:d=8",
                    "-map",
                    "0",
                    "-map",
                    "1",
                    "-c:v",
                    "libx264",
                    "-preset",
                    "veryfast",
                    "-pix_fmt",
                    "yuv420p",
                    "-disposition:v:0",
                    "default",
                    "-disposition:v:1",
                    "0"},
                   "h264 320x240"}),
    [](const auto& info) { return info.param.label; });

// A movie file never makes the tool read another file: the files below name a real movie
// beside them, and get no sheet.
TEST(SheetNestedFiles, PlaylistsAndFileListsAreRefusedWithAMessage) {
  MOVIE_OR_SKIP(movie, X264Movie, "read-plain.mp4",
                {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=4", "-c:v", "libx264", "-preset",
                 "veryfast", "-pix_fmt", "yuv420p"});
  const std::string dir = MakeTempDir();
  CopyFile(movie, dir + "/real.mp4");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"holiday.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nreal.mp4\n#EXT-X-ENDLIST\n"},
      // Too bare for FFmpeg's playlist probe: read as a damaged movie, were it not looked at.
      {"party.mkv", "#EXTM3U\n#EXTINF:4,\nreal.mp4\n"},
      {"list.mkv", "ffconcat version 1.0\nfile real.mp4\n"},
      {"list2.mp4", "ffconcat version 1.0\nfile " + dir + "/real.mp4\n"},
  };
  for (const auto& [name, text] : files) {
    WriteFile(dir + "/" + name, text);
    const RunResult r = RunTool({"-O", dir, dir + "/" + name});
    EXPECT_EQ(r.exit_code, 1) << name << ": " << r.err;
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(name + ": refers to other files"), std::string::npos) << r.err;
  }
  // Nothing but the files put there: no sheet of the movie they name.
  EXPECT_EQ(ListDir(dir).size(), files.size() + 1);
}

struct ClockCase {
  std::string label;
  std::string file;
  double offset;  // where the stream's clock starts, seconds (wrapping at 2^33 / 90 kHz)
  bool accurate = false;
  int fps = 25;  // at 4 fps the points fall on frames: the frame starting there is the one
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.label; }

class SheetStamps : public ::testing::TestWithParam<ClockCase> {};

// Stamps count from the movie's start and rise from shot to shot; each stamp is the time
// of the frame shown, as the ffmpeg command line finds it at that position.
TEST_P(SheetStamps, CountFromTheMoviesStartAndRise) {
  MOVIE_OR_SKIP(
      movie, X264Movie, GetParam().file,
      {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=" + std::to_string(GetParam().fps) + ":d=30",
       "-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-bf", "2", "-pix_fmt", "yuv420p",
       "-output_ts_offset", std::to_string(GetParam().offset)});
  const std::string dir = MakeTempDir();
  std::vector<std::string> args = {"-c3", "-r4", "-w960", "-g6", "-i", "-t"};
  if (GetParam().accurate) args.push_back("-Z");
  const RunResult r = RunVerbose(movie, dir, args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::vector<ShotLine> shots = ShotLines(r.err);
  ASSERT_EQ(shots.size(), 12u) << r.err;
  const double start = ReportedStart(r.err);
  double before = -1;
  for (size_t i = 0; i < shots.size(); ++i) {
    const double since_start = shots[i].frame_time - start;
    // 30 s in 12 slices: the points lie at 1.25, 3.75, ... s; the frame near each.
    EXPECT_NEAR(since_start, 1.25 + 2.5 * i, 2.0) << r.err;
    EXPECT_GT(since_start, before) << r.err;
    // -Z: the frame on screen at the point, the last one at or before it.
    if (GetParam().accurate) {
      EXPECT_LE(shots[i].frame_time, shots[i].point + 1e-3) << r.err;
      EXPECT_GT(shots[i].frame_time, shots[i].point - 1.05 / GetParam().fps) << r.err;
    }
    before = since_start;
    char expected[32];
    // Tenths rounded to the nearest.
    const long tenths = std::lround(since_start * 10);
    std::snprintf(expected, sizeof expected, "0:00:%02ld.%ld", tenths / 10, tenths % 10);
    EXPECT_EQ(shots[i].stamp, expected);
  }
  // The pixels of a shot are the frame at its stamp (every third shot: decoding for the
  // reference takes a while).
  auto sheet =
      DecodeJpeg(dir + "/" + GetParam().file.substr(0, GetParam().file.rfind('.')) + "_s.jpg");
  ASSERT_TRUE(sheet.has_value());
  const std::vector<Rect> rects = FindShots(*sheet);
  ASSERT_EQ(rects.size(), 12u);
  for (size_t i = 0; i < rects.size(); i += 3) {
    // Scaling and JPEG differ a little; another frame differs much more.
    ExpectShotIsFrameAt(*sheet, rects[i], movie, shots[i].frame_time - start, 10, i + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, SheetStamps,
                         ::testing::Values(ClockCase{"ClockFromTenMinutes", "read-at-10m.ts", 600},
                                           // 2^33 / 90000 s less 15 s: wraps half way.
                                           ClockCase{"ClockWrapping", "read-wrap.ts", 95428.7},
                                           ClockCase{"Mp4", "read-bframes.mp4", 0},
                                           ClockCase{"Mp4Accurate", "read-bframes.mp4", 0, true},
                                           ClockCase{"TsAccurate", "read-at-10m.ts", 600, true},
                                           ClockCase{"OnFramesAccurate", "read-4fps.mp4", 0, true,
                                                     4}),
                         [](const auto& info) { return info.param.label; });

// Video that starts 5 s after the sound: a player's position counts from the movie's start,
// so the frame shown at 0:07 is stamped 0:00:07, and the info gives the movie's 65 s.
TEST(SheetStampsLateVideo, CountFromTheEarliestStream) {
  MOVIE_OR_SKIP(base, X264Movie, "read-base-60s.mp4",
                {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=60", "-f", "lavfi", "-i",
                 "sine=d=60", "-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-pix_fmt",
                 "yuv420p", "-c:a", "aac", "-shortest"});
  MOVIE_OR_SKIP(
      movie, X264Movie, "read-late-video.mp4",
      {"-i", base, "-itsoffset", "5", "-i", base, "-map", "1:v", "-map", "0:a", "-c", "copy"});
  const std::string dir = MakeTempDir();
  const RunResult r = RunVerbose(movie, dir, {"-c3", "-r2", "-w960", "-g6", "-i"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<ShotLine> shots = ShotLines(r.err);
  ASSERT_EQ(shots.size(), 6u) << r.err;
  auto sheet = DecodeJpeg(dir + "/read-late-video_s.jpg");
  ASSERT_TRUE(sheet.has_value());
  const std::vector<Rect> rects = FindShots(*sheet);
  ASSERT_EQ(rects.size(), 6u);
  for (size_t i = 0; i < shots.size(); ++i) {
    // Points over the video's 5 to 65 s, stamps on the movie's clock.
    EXPECT_GE(shots[i].frame_time, 5.0) << r.err;
    char expected[32];
    const int s = static_cast<int>(shots[i].frame_time + 1e-6);
    std::snprintf(expected, sizeof expected, "0:%02d:%02d", s / 60, s % 60);
    EXPECT_EQ(shots[i].stamp, expected) << r.err;
  }
  for (const size_t i : {size_t{0}, size_t{4}})
    ExpectShotIsFrameAt(*sheet, rects[i], movie, shots[i].frame_time, 10, i + 1);
  MovieInfo info;
  info.start = 5;
  info.duration = 60;
  EXPECT_NE(InfoLines(movie, info, 320, 240)[1].find("duration: 0:01:05"), std::string::npos);
}

// Shots of a one-second movie lie a fraction of a second apart: the stamps tell them apart.
TEST(SheetStampsShort, TenthsForMoviesUnderAMinute) {
  MOVIE_OR_SKIP(movie, X264Movie, "read-one-second.mp4",
                {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=1", "-c:v", "libx264", "-preset",
                 "veryfast", "-pix_fmt", "yuv420p"});
  const std::string dir = MakeTempDir();
  const RunResult r = RunVerbose(movie, dir, {"-c2", "-r3", "-Z"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::set<std::string> stamps;
  for (const ShotLine& s : ShotLines(r.err)) stamps.insert(s.stamp);
  EXPECT_EQ(stamps.size(), 6u) << r.err;
  EXPECT_EQ(*stamps.begin(), "0:00:00.1") << r.err;  // the frame at 0.08 s, to the nearest tenth
}

}  // namespace
}  // namespace quenvik::sheet::testing
