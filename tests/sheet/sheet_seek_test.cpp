// Finding the shots in files that are hard to seek in: cut off, clocks that jump, transport
// streams with many shots close together.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "reference_frames.h"
#include "sheet_test_support.h"

namespace quenvik::sheet::testing {
namespace {

std::optional<std::string> Made(const std::string& name, const std::vector<std::string>& args,
                                const std::vector<std::string>& encoders, std::string* why) {
  return MakeMovie(MovieRecipe{name, encoders, args}, why);
}

std::vector<std::string> TestSource(const std::string& source, int seconds) {
  return {"-f", "lavfi", "-i", source + "=s=320x240:r=25:d=" + std::to_string(seconds)};
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string SheetName(const std::string& dir, const std::string& movie) {
  const std::string name = movie.substr(movie.rfind('/') + 1);
  return dir + "/" + name.substr(0, name.rfind('.')) + "_s.jpg";
}

// Shots in time order, each a different picture from the one before.
void ExpectRisingDistinctShots(const Picture& sheet, const std::vector<ShotLine>& lines,
                               size_t count) {
  ASSERT_EQ(lines.size(), count);
  const std::vector<Rect> shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), count);
  for (size_t i = 1; i < count; ++i) {
    EXPECT_GT(lines[i].frame_time, lines[i - 1].frame_time) << "shot " << i + 1;
    EXPECT_GT(MeanDifference(sheet, shots[i - 1], shots[i]), 1.0) << "shot " << i + 1;
  }
}

struct CutCase {
  std::string label;
  std::string movie;
  std::vector<std::string> args;
  std::vector<std::string> encoders;
  double share;  // of the file kept
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

class SheetCutOff : public ::testing::TestWithParam<CutCase> {};

// A file cut off gets a sheet of what can be read: the shots spread over the pictures
// that are there, in order.
TEST_P(SheetCutOff, SheetOfWhatCanBeRead) {
  const CutCase& c = GetParam();
  MOVIE_OR_SKIP(full, Made, c.movie, c.args, c.encoders);
  const std::string dir = MakeTempDir();
  const std::string bytes = ReadFile(full);
  const std::string cut = dir + "/cut-" + c.movie;
  WriteFile(cut, bytes.substr(0, static_cast<size_t>(bytes.size() * c.share)));
  const RunResult r = RunTool({"-v", "-c2", "-r2", "-w640", "-g6", "-i", "-t", "-O", dir, cut});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(cut off: pictures up to ([0-9.]+) s)")))
      << r.err;
  const double found = std::stod(m[1]);
  // About the share of the 20 seconds (the cut falls between keyframes and sound).
  EXPECT_NEAR(found, 20 * c.share, 3) << r.err;
  const std::vector<ShotLine> lines = ShotLines(r.err.substr(m.position()));
  for (const ShotLine& l : lines) EXPECT_LE(l.frame_time, found) << r.err;
  auto sheet = DecodeJpeg(SheetName(dir, cut));
  ASSERT_TRUE(sheet.has_value());
  ExpectRisingDistinctShots(*sheet, lines, 4);
}

const std::vector<std::string> kMkv = Plus(
    Plus(TestSource("testsrc2", 20), {"-f", "lavfi", "-i", "sine=d=20"}),
    {"-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac"});
const std::vector<std::string> kFlv =
    Plus(Plus(TestSource("testsrc2", 20), {"-f", "lavfi", "-i", "sine=d=20"}),
         {"-c:v", "flv", "-g", "25", "-c:a", "libmp3lame", "-ar", "44100"});

INSTANTIATE_TEST_SUITE_P(
    Files, SheetCutOff,
    ::testing::Values(CutCase{"Matroska30", "read-cut.mkv", kMkv, {"libx264", "aac"}, 0.3},
                      CutCase{"Matroska70", "read-cut.mkv", kMkv, {"libx264", "aac"}, 0.7},
                      CutCase{"Flv30", "read-cut.flv", kFlv, {"flv", "libmp3lame"}, 0.3},
                      CutCase{"Flv70", "read-cut.flv", kFlv, {"flv", "libmp3lame"}, 0.7}),
    [](const auto& info) { return info.param.label; });

TEST(SheetCutOffEarly, NoPictureAtAllStillFails) {
  MOVIE_OR_SKIP(full, Made, "read-cut.mkv", kMkv, {"libx264", "aac"});
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/head.mkv", ReadFile(full).substr(0, 3000));
  const RunResult r = RunTool({"-O", dir, dir + "/head.mkv"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_EQ(ListDir(dir).size(), 1u);
}

// An intra-only AVI without its index at the end (cut off, or written to a pipe): every
// frame is a keyframe, but seeking by time only reaches what was read already. The shots
// still spread over the whole file, the length comes from what is there, and each shot is
// the frame stamped on it.
TEST(SheetCutOff, IntraOnlyAviWithoutIndex) {
  MOVIE_OR_SKIP(full, Made, "read-mjpeg.avi",
                Plus(TestSource("testsrc2", 20), {"-c:v", "mjpeg", "-q:v", "3"}), {"mjpeg"});
  const std::string bytes = ReadFile(full);
  for (const double share : {0.5, 0.99}) {
    for (const bool accurate : {false, true}) {
      SCOPED_TRACE(std::to_string(share) + (accurate ? " -Z" : " default"));
      const std::string dir = MakeTempDir();
      const std::string cut = dir + "/cut.avi";
      WriteFile(cut, bytes.substr(0, static_cast<size_t>(bytes.size() * share)));
      std::vector<std::string> args = {"-v", "-c3", "-r4", "-w960", "-g6", "-i", "-t"};
      if (accurate) args.push_back("-Z");
      args.insert(args.end(), {"-O", dir, cut});
      const RunResult r = RunTool(args);
      ASSERT_EQ(r.exit_code, 0) << r.err;
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(duration ([0-9.]+) s)"))) << r.err;
      EXPECT_NEAR(std::stod(m[1]), 20 * share, 0.5) << r.err;
      const std::vector<ShotLine> lines = ShotLines(r.err);
      auto sheet = DecodeJpeg(SheetName(dir, cut));
      ASSERT_TRUE(sheet.has_value());
      ExpectRisingDistinctShots(*sheet, lines, 12);
      for (const ShotLine& l : lines) EXPECT_NEAR(l.frame_time, l.point, 0.2) << r.err;
      const std::vector<Rect> shots = FindShots(*sheet);
      for (const size_t i : {size_t{1}, size_t{10}}) {
        if (i < shots.size())
          ExpectShotIsFrameAt(*sheet, shots[i], full, lines[i].frame_time, 12, i + 1);
      }
    }
  }
}

struct SpacingCase {
  int gop;   // frames between keyframes, at 25 fps
  int rows;  // of four columns, over 24 s
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.gop << "x" << c.rows; }

class SheetShotSpacing : public ::testing::TestWithParam<SpacingCase> {};

// Whatever the keyframes' spacing, neighbouring shots stand at least a quarter of the time
// points' spacing apart: a keyframe taken by one shot is not taken again by the next, nor one
// just after it.
TEST_P(SheetShotSpacing, NeighboursKeepAQuarterOfTheSpacing) {
  const SpacingCase& c = GetParam();
  const std::string gop = std::to_string(c.gop);
  MOVIE_OR_SKIP(
      movie, Made, "read-gop" + gop + ".mp4",
      Plus(TestSource("testsrc2", 24), {"-c:v", "libx264", "-preset", "veryfast", "-g", gop,
                                        "-sc_threshold", "0", "-bf", "2", "-pix_fmt", "yuv420p"}),
      {"libx264"});
  const std::string dir = MakeTempDir();
  const RunResult r = RunTool(
      {"-v", "-c4", "-r" + std::to_string(c.rows), "-w640", "-g6", "-i", "-t", "-O", dir, movie});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<ShotLine> lines = ShotLines(r.err);
  ASSERT_EQ(lines.size(), static_cast<size_t>(4 * c.rows)) << r.err;
  for (size_t i = 1; i < lines.size(); ++i) {
    const double spacing = lines[i].point - lines[i - 1].point;
    // Less one frame: the frame on screen at a point may begin just before it.
    EXPECT_GE(lines[i].frame_time - lines[i - 1].frame_time, spacing / 4 - 0.041)
        << "shots " << i << " and " << i + 1 << "\n"
        << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Keyframes, SheetShotSpacing,
                         ::testing::Values(SpacingCase{10, 6}, SpacingCase{50, 3},
                                           SpacingCase{50, 6}, SpacingCase{83, 3},
                                           SpacingCase{83, 6}, SpacingCase{250, 1},
                                           SpacingCase{250, 6}),
                         [](const auto& info) {
                           return "Gop" + std::to_string(info.param.gop) + "Rows" +
                                  std::to_string(info.param.rows);
                         });

// No frames from 10 to 20 s: the shots there do not all show the last frame before the
// stretch; each takes a frame no other shot has.
TEST(SheetShotSpacingGap, AStretchWithoutFramesIsNotShownTwice) {
  MOVIE_OR_SKIP(movie, Made, "read-gap.mp4",
                Plus(TestSource("testsrc2", 30),
                     {"-vf", "select='not(between(t,10,20))'", "-fps_mode", "vfr", "-c:v",
                      "libx264", "-preset", "veryfast", "-g", "50", "-pix_fmt", "yuv420p"}),
                {"libx264"});
  for (const bool accurate : {false, true}) {
    const std::string dir = MakeTempDir();
    const RunResult r = RunTool(
        {"-v", accurate ? "-Z" : "-v", "-c3", "-r4", "-w640", "-g6", "-i", "-t", "-O", dir, movie});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<ShotLine> lines = ShotLines(r.err);
    ASSERT_EQ(lines.size(), 12u) << r.err;
    for (size_t i = 1; i < lines.size(); ++i)
      EXPECT_GT(lines[i].frame_time, lines[i - 1].frame_time + 0.02) << r.err;
  }
}

// Fewer frames than shots: the shots repeat in order, never going back in time.
TEST(SheetShotSpacingGap, FewerFramesThanShotsNeverGoBack) {
  MOVIE_OR_SKIP(
      movie, Made, "read-3frames.mp4",
      Plus(TestSource("testsrc2", 1), {"-frames:v", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p"}),
      {"libx264"});
  for (const bool accurate : {false, true}) {
    const std::string dir = MakeTempDir();
    const RunResult r =
        RunTool({"-v", accurate ? "-Z" : "-v", "-c3", "-r4", "-w640", "-O", dir, movie});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<ShotLine> lines = ShotLines(r.err);
    ASSERT_EQ(lines.size(), 12u) << r.err;
    for (size_t i = 1; i < lines.size(); ++i)
      EXPECT_GE(lines[i].frame_time, lines[i - 1].frame_time) << r.err;
  }
}

// Black for the first 12 s, then a picture: a shot whose following point lies past the
// picture's start shows the picture, not the best of its black frames; stamps still rise.
TEST(SheetBlankStart, APictureWithinTheSpacingIsTakenOverBlackFrames) {
  MOVIE_OR_SKIP(movie, Made, "read-black-start.mp4",
                {"-f",
                 "lavfi",
                 "-i",
                 "color=black:s=320x240:r=25:d=12",
                 "-f",
                 "lavfi",
                 "-i",
                 "testsrc2=s=320x240:r=25:d=48",
                 "-filter_complex",
                 "[0][1]concat=n=2:v=1[v]",
                 "-map",
                 "[v]",
                 "-c:v",
                 "libx264",
                 "-preset",
                 "veryfast",
                 "-g",
                 "50",
                 "-pix_fmt",
                 "yuv420p"},
                {"libx264"});
  constexpr double kPictureFrom = 12;
  for (const bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "-Z" : "default");
    const std::string dir = MakeTempDir();
    const RunResult r = RunTool({"-v", accurate ? "-Z" : "-v", "-c3", "-r4", "-b0.80", "-w640",
                                 "-g6", "-i", "-t", "-O", dir, movie});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<ShotLine> lines = ShotLines(r.err);
    auto sheet = DecodeJpeg(SheetName(dir, movie));
    ASSERT_TRUE(sheet.has_value());
    const std::vector<Rect> shots = FindShots(*sheet);
    ASSERT_EQ(lines.size(), 12u) << r.err;
    ASSERT_EQ(shots.size(), 12u);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) {
        EXPECT_GT(lines[i].frame_time, lines[i - 1].frame_time) << "shot " << i + 1 << r.err;
        EXPECT_GE(lines[i].stamp, lines[i - 1].stamp) << "shot " << i + 1;
      }
      // Within reach: the picture starts before the following shot's point.
      const bool reachable = i + 1 < lines.size() && lines[i + 1].point > kPictureFrom;
      if (!reachable) continue;
      EXPECT_GE(lines[i].frame_time, kPictureFrom) << "shot " << i + 1 << "\n" << r.err;
      double mean[3];
      MeanColor(*sheet, shots[i], mean);
      EXPECT_GT(mean[0] + mean[1] + mean[2], 150) << "shot " << i + 1 << " is black";
    }
    // The first shot has no picture within reach: the best of its black frames.
    EXPECT_LT(lines[0].frame_time, kPictureFrom);
  }
}

// MPEG-4 with B-frames in AVI, whose packets carry no presentation times, and whose
// decoder hands frames out late: each shot is stamped with the time of the frame it shows,
// the one ffmpeg shows at that time, and the log says a picture is drawn.
TEST(SheetStamps, LateFramesInAviStampTheFrameShown) {
  MOVIE_OR_SKIP(movie, Made, "read-bframes.avi",
                Plus(TestSource("testsrc2", 20),
                     {"-c:v", "mpeg4", "-q:v", "4", "-bf", "2", "-g", "50", "-vtag", "DX50"}),
                {"mpeg4"});
  for (const bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "-Z" : "default");
    const std::string dir = MakeTempDir();
    const RunResult r = RunTool(
        {"-v", accurate ? "-Z" : "-v", "-c3", "-r4", "-w640", "-g6", "-i", "-t", "-O", dir, movie});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.find("(no picture"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("has no time"), std::string::npos) << r.err;
    const std::vector<ShotLine> lines = ShotLines(r.err);
    auto sheet = DecodeJpeg(SheetName(dir, movie));
    ASSERT_TRUE(sheet.has_value());
    const std::vector<Rect> shots = FindShots(*sheet);
    ASSERT_EQ(lines.size(), 12u) << r.err;
    ASSERT_EQ(shots.size(), 12u);
    for (size_t i = 0; i < lines.size(); i += 3)
      ExpectShotIsFrameAt(*sheet, shots[i], movie, lines[i].frame_time, 12, i + 1);
  }
}

// The same pictures in MP4 and in a transport stream: the default mode takes the same
// keyframes, the one at or before each point, and both last 30 s.
TEST(SheetTransportStream, KeyframesAtOrBeforeAsInMp4) {
  const std::vector<std::string> h264 = {"-c:v", "libx264",       "-preset", "veryfast", "-g",
                                         "25",   "-sc_threshold", "0",       "-pix_fmt", "yuv420p"};
  MOVIE_OR_SKIP(mp4, Made, "read-gop25.mp4", Plus(TestSource("testsrc2", 30), h264), {"libx264"});
  MOVIE_OR_SKIP(ts, Made, "read-gop25.ts", Plus(TestSource("testsrc2", 30), h264), {"libx264"});
  std::vector<std::vector<ShotLine>> shots;
  for (const std::string& movie : {mp4, ts}) {
    const std::string dir = MakeTempDir();
    const RunResult r = RunTool({"-v", "-c3", "-r4", "-w640", "-i", "-t", "-O", dir, movie});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(duration ([0-9.]+) s)"))) << r.err;
    EXPECT_NEAR(std::stod(m[1]), 30, 0.02) << r.err;
    shots.push_back(ShotLines(r.err));
    ASSERT_EQ(shots.back().size(), 12u) << r.err;
    for (const ShotLine& l : shots.back()) EXPECT_LE(l.frame_time, l.point) << r.err;
  }
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_NEAR(shots[0][i].frame_time, shots[1][i].frame_time, 0.002) << "shot " << i + 1;
  }
}

// Two recordings glued into one transport stream: the clock jumps back from 10:00 to 0:10.
// Twelve different pictures over both, stamps rising over the length of both; with -Z, the
// frames at the points around the jump.
TEST(SheetClockJumps, GluedRecordingsAreSpreadOverTheWholeFile) {
  const std::vector<std::string> x264 = {"-c:v", "libx264", "-preset",  "veryfast",
                                         "-g",   "50",      "-pix_fmt", "yuv420p"};
  MOVIE_OR_SKIP(first, Made, "read-glued-a.ts",
                Plus(Plus(TestSource("testsrc2", 20), x264), {"-output_ts_offset", "600"}),
                {"libx264"});
  MOVIE_OR_SKIP(
      second, Made, "read-glued-b-turned.ts",
      Plus(Plus(TestSource("testsrc2", 20), x264), {"-vf", "hue=h=180", "-output_ts_offset", "10"}),
      {"libx264"});
  const std::string dir = MakeTempDir();
  const std::string movie = dir + "/glued.ts";
  WriteFile(movie, ReadFile(first) + ReadFile(second));
  const RunResult r = RunTool({"-v", "-c3", "-r4", "-w960", "-g6", "-i", "-t", "-O", dir, movie});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(duration ([0-9.]+) s)"))) << r.err;
  EXPECT_NEAR(std::stod(m[1]), 40, 3) << r.err;
  const std::vector<ShotLine> lines = ShotLines(r.err);
  auto sheet = DecodeJpeg(SheetName(dir, movie));
  ASSERT_TRUE(sheet.has_value());
  ExpectRisingDistinctShots(*sheet, lines, 12);
  const double start = ReportedStart(r.err);
  EXPECT_LT(lines.front().frame_time - start, 5) << r.err;
  EXPECT_GT(lines.back().frame_time - start, 33) << r.err;

  // With -Z, a shot a second up to the jump and past it: each the frame on screen at its
  // point, also just before the jump, where the decoder hands out the first recording's last
  // frames after packets of the second were read.
  const RunResult z = RunTool({"-v", "-Z", "-c5", "-r0", "-s1", "-B16.93", "-E18.5", "-w960", "-g6",
                               "-i", "-t", "-O", dir, movie});
  ASSERT_EQ(z.exit_code, 0) << z.err;
  const std::vector<ShotLine> exact = ShotLines(z.err);
  auto exact_sheet = DecodeJpeg(SheetName(dir, movie));
  ASSERT_TRUE(exact_sheet.has_value());
  ExpectRisingDistinctShots(*exact_sheet, exact, 5);
  for (size_t i = 0; i < exact.size(); ++i) {
    EXPECT_LE(exact[i].frame_time, exact[i].point + 1e-3) << "shot " << i + 1 << "\n" << z.err;
    // One frame at 25 fps, and the log's rounding to milliseconds.
    EXPECT_GT(exact[i].frame_time, exact[i].point - 0.042) << "shot " << i + 1 << "\n" << z.err;
  }
}

// A hundred shots of a one-minute transport stream, keyframes 2 s apart: points closer than
// the keyframes. Every shot a different frame, in order, each the frame the ffmpeg command
// line decodes at the time reported; with -Z, the frame on screen at the point.
TEST(SheetManyShots, HundredShotsOfATransportStream) {
  MOVIE_OR_SKIP(
      movie, Made, "read-minute.ts",
      Plus(TestSource("testsrc2", 60), {"-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-bf",
                                        "2", "-pix_fmt", "yuv420p", "-output_ts_offset", "3600"}),
      {"libx264"});
  for (const bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "-Z" : "default");
    const std::string dir = MakeTempDir();
    std::vector<std::string> args = {"-v", "-c10", "-r10", "-w1060", "-h10", "-g6", "-i", "-t"};
    if (accurate) args.push_back("-Z");
    args.insert(args.end(), {"-O", dir, movie});
    const RunResult r = RunTool(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<ShotLine> lines = ShotLines(r.err);
    auto sheet = DecodeJpeg(SheetName(dir, movie));
    ASSERT_TRUE(sheet.has_value());
    ExpectRisingDistinctShots(*sheet, lines, 100);
    const std::vector<Rect> shots = FindShots(*sheet);
    const double start = ReportedStart(r.err);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (accurate) {
        EXPECT_LE(lines[i].frame_time, lines[i].point + 1e-3) << "shot " << i + 1;
        // One frame at 25 fps, and the log's rounding to milliseconds.
        EXPECT_GT(lines[i].frame_time, lines[i].point - 0.042) << "shot " << i + 1;
      }
      if (i % 33 != 16 || shots.size() != lines.size()) continue;
      // Shots 100 pixels wide: JPEG and scaling differ more on such small pictures.
      ExpectShotIsFrameAt(*sheet, shots[i], movie, lines[i].frame_time - start, 16, i + 1);
    }
  }
}

}  // namespace
}  // namespace quenvik::sheet::testing
