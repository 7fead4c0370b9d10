// The built mtn.exe on real movies made at test time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "reference_frames.h"
#include "sheet_test_support.h"
#include "support/test_movies.h"

namespace quenvik::sheet::testing {
namespace {

// Cuts at the last dot, so "my trip.mp4" gives "my trip"; a name with no dot stays whole, because
// substr with npos keeps everything.
std::string Stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// Runs the tool with -O into a fresh folder and returns the decoded sheet.
Picture SheetOf(const std::string& movie, std::vector<std::string> args,
                RunResult* result = nullptr) {
  // args is a copy, so adding -O, the folder and the movie (last, after every option) leaves the
  // caller's list untouched.
  const std::string out = MakeTempDir();
  args.push_back("-O");
  args.push_back(out);
  args.push_back(movie);
  RunResult r = RunTool(args);
  // The result is handed out before any check, so a caller can print the tool's stderr alongside
  // its own failures.
  if (result) *result = r;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string name = movie.substr(movie.rfind('/') + 1);
  // The sheet is looked for at <folder>/<stem>_s.jpg, where the stem comes from the movie's file
  // name without its folder.
  auto pic = DecodeJpeg(out + "/" + Stem(name) + "_s.jpg");
  EXPECT_TRUE(pic.has_value()) << "no readable sheet for " << movie;
  // Failures are only non-fatal expectations here, and an empty 0x0 Picture comes back, so the
  // callers' own size assertions are what fail.
  return pic.value_or(Picture{});
}

// A sheet of a single shot, width pixels wide, without header or time stamp.
Picture OneShotSheet(const std::string& movie, int width) {
  // One column and one row, with a 6-pixel gap, so FindShots meets background on every side of the
  // single shot.
  return SheetOf(movie, {"-c1", "-r1", "-w" + std::to_string(width), "-g6", "-i", "-t"});
}

struct ContainerCase {
  std::string movie;
  // When set, -Z is added to the arguments and to the printed case name.
  bool accurate;
};

void PrintTo(const ContainerCase& c, std::ostream* os) {
  *os << c.movie << (c.accurate ? " -Z" : "");
}

class SheetToolContainers : public ::testing::TestWithParam<ContainerCase> {};

// Fixed options for every movie; only -Z varies between cases.
TEST_P(SheetToolContainers, GridOfDistinctShotsAtRequestedWidth) {
  MOVIE_OR_SKIP(movie, TestMovie, GetParam().movie);
  std::vector<std::string> args = {"-P",   "-h32", "-n",  "-c3", "-r2",    "-w640", "-g6",
                                   "-j90", "-D12", "-B0", "-E0", "-b0.80", "-i",    "-t"};
  if (GetParam().accurate) args.push_back("-Z");
  const Picture sheet = SheetOf(movie, args);
  ASSERT_EQ(sheet.width, 640);
  const std::vector<Rect> shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), 6u);
  // (640 - 4 gaps) / 3 columns, 4:3 pictures.
  for (const Rect& r : shots) {
    // Four 6-pixel gaps leave 616 pixels, and 616 / 3 ≈ 205.3 gives the width. At 4:3, 206 * 3 / 4
    // ≈ 154.5 gives the height, so both are checked to within 3 pixels.
    EXPECT_NEAR(r.w, 206, 3);
    EXPECT_NEAR(r.h, 155, 3);
  }
  // Each shot must differ from the one before by more than 1 per channel on average, so a repeated
  // frame fails.
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GT(MeanDifference(sheet, shots[i - 1], shots[i]), 1.0)
        << "shots " << i << " and " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Movies, SheetToolContainers,
    ::testing::Values(ContainerCase{"mpeg1.mpg", false}, ContainerCase{"mpeg2.mpeg", false},
                      ContainerCase{"wmv.wmv", false}, ContainerCase{"mpeg4.avi", false},
                      ContainerCase{"h264.mp4", false}, ContainerCase{"h264.mkv", false},
                      ContainerCase{"vp9.webm", false}, ContainerCase{"interlaced-4x3.mpeg", false},
                      ContainerCase{"one-keyframe.mkv", false},
                      ContainerCase{"no-length.mkv", false}, ContainerCase{"long-audio.mkv", false},
                      ContainerCase{"long-audio.wmv", false}, ContainerCase{"mpeg2.mpeg", true},
                      ContainerCase{"mpeg4.avi", true}, ContainerCase{"h264.mp4", true},
                      ContainerCase{"vp9.webm", true}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "h264.mp4" with -Z becomes
      // "h264_mp4_accurate".
      std::string n = info.param.movie + (info.param.accurate ? "_accurate" : "");
      for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return n;
    });

struct CountCase {
  std::string label;
  std::string movie;
  // Appended after the test's fixed options.
  std::vector<std::string> args;
  // How many shots FindShots must find on the sheet.
  size_t shots;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.label; }

class SheetToolShotCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SheetToolShotCount, MakesTheExpectedNumberOfShots) {
  MOVIE_OR_SKIP(movie, TestMovie, GetParam().movie);
  std::vector<std::string> args = {"-c3", "-w640", "-g6", "-i", "-t"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const Picture sheet = SheetOf(movie, args);
  EXPECT_EQ(FindShots(sheet).size(), GetParam().shots);
}

// Each label becomes the test's name, so labels must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetToolShotCount,
    ::testing::Values(
        // Shorter than one step: one shot from the middle.
        CountCase{"ShortMovie", "short.mkv", {"-r0", "-s120"}, 1},
        // Offsets that leave nothing: one shot from the middle rather than no sheet.
        CountCase{"OffsetsBeyondMovie", "twelve.mkv", {"-r2", "-B60", "-E60"}, 1},
        // Rows from the step: 0, 3, 6 and 9 seconds.
        CountCase{"RowsFromStep", "twelve.mkv", {"-r0", "-s3"}, 4},
        CountCase{"RowsFromStepWithOffsets", "twelve.mkv", {"-r0", "-s3", "-B1.5", "-E4,5"}, 2},
        // Neither times nor a length: the first pictures rather than no sheet.
        CountCase{"StreamWithoutTimes", "raw.h264", {"-r2"}, 1}),
    [](const auto& info) { return info.param.label; });

TEST(SheetTool, QuenvikDefaultArgumentsWriteTheSheetBesideTheMovie) {
  MOVIE_OR_SKIP(source, TestMovie, "h264.mp4");
  const std::string dir = MakeTempDir();
  // The copy's name has a space in it; the sheet must still take the whole stem, "my trip".
  const std::string movie = dir + "/my trip.mp4";
  CopyFile(source, movie);
  // As the launcher splits Quenvik's line: the font and the title arrive as two arguments
  // each, the blank-skip fraction with a decimal comma under a German locale.
  const RunResult r =
      RunTool({"-P", "-h32", "-n", "-c3", "-r4", "-s120", "-w1024", "-g0", "-j80", "-D12", "-B0",
               "-E0", "-b0,80", "-f", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "-T",
               "Holiday \"2024\"", movie});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Besides exiting 0, a clean run must write nothing at all to stderr.
  EXPECT_EQ(r.err, "");
  // No -O is given, so the sheet is looked for in the movie's own folder.
  const auto sheet = DecodeJpeg(dir + "/my trip_s.jpg");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->width, 1024);
  EXPECT_EQ(ListDir(dir).size(), 2u) << "only the movie and its sheet";
}

TEST(SheetTool, SliderExtremesAreAccepted) {
  MOVIE_OR_SKIP(movie, TestMovie, "h264.mkv");
  // The first list holds the high ends of the options and an empty title after -T; the second
  // holds the low ends.
  const std::vector<std::vector<std::string>> lists = {
      {"-P", "-h32", "-n", "-c10", "-r20", "-s300", "-w2048", "-g10", "-j100", "-D12", "-B60",
       "-E60", "-b1.00", "-t", "-i", "-T", ""},
      {"-P", "-h32", "-n", "-c1", "-r0", "-s15", "-w128", "-g0", "-j10", "-D0", "-B0", "-E0",
       "-b0.10"}};
  for (const auto& args : lists) {
    RunResult r;
    const Picture sheet = SheetOf(movie, args, &r);
    // Index 6 is the width option in both lists: "-w2048" in the first, "-w128" in the second.
    EXPECT_EQ(sheet.width, args[6] == "-w2048" ? 2048 : 128) << r.err;
  }
}

TEST(SheetTool, FewerColumnsKeepShotsAtTheMinimumHeight) {
  MOVIE_OR_SKIP(movie, TestMovie, "h264.mkv");
  // 10 columns in 128 pixels would give 9-pixel shots; 2 columns of 61x46 keep 32 pixels.
  const Picture sheet = SheetOf(movie, {"-c10", "-r1", "-w128", "-h32", "-g2", "-i", "-t"});
  EXPECT_EQ(sheet.width, 128);
  // Two 61-pixel columns and three 2-pixel gaps fill 2 + 61 + 2 + 61 + 2 = 128. Ten shots in two
  // columns make five rows, each 46 pixels plus a gap, under a top gap: 2 + 5 * 48 = 242.
  EXPECT_EQ(sheet.height, 2 + 5 * (46 + 2));
}

TEST(SheetTool, BlankFramesArePassedOverUnlessTheCheckIsOff) {
  MOVIE_OR_SKIP(movie, TestMovie, "black-start.mkv");
  // Four runs: with the checks on and off, each in -D12 mode and in -Z mode.
  for (bool checks : {true, false}) {
    for (const char* mode : {"-D12", "-Z"}) {
      std::vector<std::string> args = {"-c2", "-r0", "-s6", "-w640", "-g6", "-i", "-t", mode};
      // -b2 and -D0 come after the mode option on the command line.
      if (!checks) args.insert(args.end(), {"-b2", "-D0"});
      const Picture sheet = SheetOf(movie, args);
      const auto shots = FindShots(sheet);
      ASSERT_EQ(shots.size(), 2u);
      double c[3];
      MeanColor(sheet, shots[0], c);
      // Brightness is the mean of the first shot's three channel means; that shot is the one for
      // 0:00.
      const double brightness = (c[0] + c[1] + c[2]) / 3;
      if (checks) {
        EXPECT_GT(brightness, 60) << mode << ": the black frame at 0:00 was taken";
      } else {
        EXPECT_LT(brightness, 20) << mode << ": with the checks off the frame at 0:00 is shown";
      }
    }
  }
}

TEST(SheetTool, RotatedClipComesOutUpright) {
  MOVIE_OR_SKIP(movie, TestMovie, "rotated.mp4");
  const Picture sheet = OneShotSheet(movie, 400);
  const auto shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), 1u);
  const Rect s = shots[0];
  // The upright shot is taller than wide, with height over width within 0.05 of 320 / 180.
  EXPECT_NEAR(static_cast<double>(s.h) / s.w, 320.0 / 180.0, 0.05);
  // The band along the top of the stored picture stands on the left once turned.
  double left[3], right[3];
  // Each strip is a twelfth of the shot's width and half its height, centred vertically and 2
  // pixels in from the left or right edge. Red (R above 200, G below 60) must show on the left
  // strip and not on the right.
  MeanColor(sheet, {s.x + 2, s.y + s.h / 4, s.w / 12, s.h / 2}, left);
  MeanColor(sheet, {s.x + s.w - s.w / 12 - 2, s.y + s.h / 4, s.w / 12, s.h / 2}, right);
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[1], 60);
  EXPECT_FALSE(right[0] > 200 && right[1] < 60 && right[2] < 60);
}

TEST(SheetTool, NonSquarePixelsKeepTheDisplayAspect) {
  MOVIE_OR_SKIP(movie, TestMovie, "sar2.mp4");
  const Picture sheet = OneShotSheet(movie, 400);
  const auto shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), 1u);
  // Width over height must be within 0.05 of 640 / 240.
  EXPECT_NEAR(static_cast<double>(shots[0].w) / shots[0].h, 640.0 / 240.0, 0.05);
}

TEST(SheetTool, TenBitHevcKeepsItsColours) {
  MOVIE_OR_SKIP(movie, TestMovie, "red-hevc10.mp4");
  const Picture sheet = OneShotSheet(movie, 320);
  const auto shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), 1u);
  double c[3];
  const Rect s = shots[0];
  // The middle half in each direction keeps away from the shot's edges. A red picture must come
  // out with R above 220 and G and B below 40.
  MeanColor(sheet, {s.x + s.w / 4, s.y + s.h / 4, s.w / 2, s.h / 2}, c);
  EXPECT_GT(c[0], 220);
  EXPECT_LT(c[1], 40);
  EXPECT_LT(c[2], 40);
}

// The palette comes with the first packet only; a shot taken after a seek needs it too.
TEST(SheetTool, PalettePicturesKeepTheirColours) {
  MOVIE_OR_SKIP(movie, TestMovie, "pal8.avi");
  const Picture sheet = OneShotSheet(movie, 320);
  const auto shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), 1u);
  double c[3];
  MeanColor(sheet, shots[0], c);
  EXPECT_GT(c[0] + c[1] + c[2], 200) << "the shot is dark";
}

TEST(SheetTool, ShotsArePaintedUpToTheirRightEdge) {
  // A shot width that is no multiple of 8: SIMD converters have left such edges black.
  MOVIE_OR_SKIP(movie, TestMovie, "h264.mkv");
  // Six-pixel gaps on both sides leave 353 - 12 = 341, which is no multiple of 8.
  const Picture sheet = OneShotSheet(movie, 353);  // 341 wide
  const auto shots = FindShots(sheet);
  ASSERT_EQ(shots.size(), 1u);
  const Rect s = shots[0];
  double c[3];
  // A 2-pixel-wide strip ending 2 pixels inside the right edge, over the middle half of the
  // height; its channels must sum above 300.
  MeanColor(sheet, {s.x + s.w - 4, s.y + s.h / 4, 2, s.h / 2}, c);
  EXPECT_GT(c[0] + c[1] + c[2], 300) << "the right edge is dark";
}

TEST(SheetTool, TransportStreamStartingAtTenMinutesIsShotInsideTheStream) {
  MOVIE_OR_SKIP(movie, TestMovie, "ts-at-600.ts");
  for (const char* mode : {"-D12", "-Z"}) {
    RunResult r;
    // -c3 -r2 asks for 6 shots, checked in both modes.
    SheetOf(movie, {"-v", "-c3", "-r2", "-w640", mode}, &r);
    const std::vector<ShotLine> shots = ShotLines(r.err);
    for (const ShotLine& s : shots) {
      // Each frame time minus the start found by ReportedStart in the same stderr must lie between
      // 0 and 8 seconds.
      const double t = s.frame_time - ReportedStart(r.err);
      EXPECT_GE(t, 0.0) << r.err;
      EXPECT_LE(t, 8.0) << r.err;
    }
    EXPECT_EQ(shots.size(), 6u) << r.err;
  }
}

TEST(SheetTool, AccurateModeTakesTheFrameAtTheTimePoint) {
  MOVIE_OR_SKIP(movie, TestMovie, "h264.mkv");
  for (const char* mode : {"-D0", "-Z"}) {
    RunResult r;
    // -D0 and -b2 are in both runs, so the first run's mode only repeats -D0, and the two runs
    // differ by -Z alone.
    SheetOf(movie, {"-v", "-c3", "-r2", "-w640", "-D0", "-b2", mode}, &r);
    const std::vector<ShotLine> shots = ShotLines(r.err);
    double worst = 0;
    // worst is the largest gap between any shot's frame time and its time point.
    for (const ShotLine& s : shots) worst = std::max(worst, std::fabs(s.frame_time - s.point));
    EXPECT_EQ(shots.size(), 6u) << r.err;
    // 0.041 s is one 25 fps frame (0.04 s) plus a margin. -Z must stay within it, while the other
    // run must miss it on at least one shot.
    if (std::string(mode) == "-Z") {
      EXPECT_LE(worst, 0.041) << "one frame at 25 fps";
    } else {
      EXPECT_GT(worst, 0.041) << "keyframes every 12 frames lie before most time points";
    }
  }
}

// These seek by searching timestamps and can land past the keyframe before a time point, or
// past the last keyframe for a point in the last group of pictures.
TEST(SheetTool, ProgramAndTransportStreamsAreShotAtTheirTimePoints) {
  for (const char* name : {"gop50.mpg", "gop50.ts"}) {
    MOVIE_OR_SKIP(movie, TestMovie, name);
    for (const char* mode : {"-D0", "-Z"}) {
      RunResult r;
      // Three columns by four rows give 12 shots for each movie and mode.
      SheetOf(movie, {"-v", "-c3", "-r4", "-w640", "-D0", "-b2", mode}, &r);
      const std::vector<ShotLine> shots = ShotLines(r.err);
      for (const ShotLine& s : shots) {
        // A frame may lie at most one frame after its point, with no limit before it.
        EXPECT_LE(s.frame_time, s.point + 0.041)
            << name << " " << mode << ": shot for " << s.point << " s, stamp " << s.stamp;
      }
      EXPECT_EQ(shots.size(), 12u) << name << " " << mode << ": " << r.err;
    }
  }
}

TEST(SheetTool, SeveralMoviesInOneRunGiveTheSameSheetsAsSeparateRuns) {
  MOVIE_OR_SKIP(rotated, TestMovie, "rotated.mp4");
  MOVIE_OR_SKIP(sar, TestMovie, "sar2.mp4");
  // Two folders: one for a single run over both movies, one for a run per movie.
  const std::string together = MakeTempDir(), apart = MakeTempDir();
  const std::vector<std::string> args = {"-c3", "-r2", "-w500", "-g3", "-T", "T"};
  // The extra arguments go after the shared options, which stay the same in all three runs.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> all = args;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  };
  EXPECT_EQ(RunTool(with({"-O", together, rotated, sar})).exit_code, 0);
  EXPECT_EQ(RunTool(with({"-O", apart, rotated})).exit_code, 0);
  EXPECT_EQ(RunTool(with({"-O", apart, sar})).exit_code, 0);
  for (const char* name : {"/rotated_s.jpg", "/sar2_s.jpg"}) {
    const std::string a = ReadFile(together + name), b = ReadFile(apart + name);
    EXPECT_FALSE(a.empty()) << name;
    // Compares the JPEG files byte for byte, so anything carried over from the first movie into
    // the second would show.
    EXPECT_TRUE(a == b) << name << " differs when made after another movie";
  }
}

TEST(SheetTool, JapaneseFileNameIsDrawnWithFallbackGlyphs) {
  const std::string fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!Exists(fallback) || !Exists(dejavu))
    GTEST_SKIP() << "cannot run: fonts-droid-fallback or fonts-dejavu-core missing";
  MOVIE_OR_SKIP(source, TestMovie, "h264.mkv");
  const std::string dir = MakeTempDir();
  const std::string movie = dir + "/夏の海辺で.mkv";
  CopyFile(source, movie);
  // The same text with fontconfig seeing DejaVu alone: the Japanese glyphs are missing there.
  const std::string conf = dir + "/fonts.conf";
  // The configuration lists only the one font folder, plus a cache folder inside the test folder,
  // so no other font is available to fall back on.
  WriteFile(conf,
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
            "<dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>" +
                dir +
                "/fc-cache</cachedir>"
                "</fontconfig>\n");
  const std::vector<std::string> args = {"-c3", "-r1", "-w640", "-t", "-f", dejavu, movie};
  const RunResult with_fallback = RunTool(args);
  ASSERT_EQ(with_fallback.exit_code, 0) << with_fallback.err;
  // Both runs write the same sheet path, so the first sheet is decoded before the second run
  // overwrites it.
  const auto real = DecodeJpeg(dir + "/夏の海辺で_s.jpg");
  // FONTCONFIG_FILE points the second run at the restricted configuration.
  const RunResult without = RunTool(args, {{"FONTCONFIG_FILE", conf}});
  ASSERT_EQ(without.exit_code, 0) << without.err;
  const auto boxes = DecodeJpeg(dir + "/夏の海辺で_s.jpg");
  ASSERT_TRUE(real && boxes);
  ASSERT_EQ(real->height, boxes->height);
  // The file-name line at the top must differ (real glyphs against empty boxes); the
  // shots below must not.
  Picture both = *real;
  // The second sheet is stacked under the first in one Picture, so the same region of each is
  // compared by adding h to y.
  both.height = real->height * 2;
  both.rgb.insert(both.rgb.end(), boxes->rgb.begin(), boxes->rgb.end());
  const int w = real->width, h = real->height;
  // The top 24 rows must differ by more than 0.5 per channel on average; the lower halves must
  // differ by less than 0.01.
  EXPECT_GT(MeanDifference(both, {0, 0, w, 24}, {0, h, w, 24}), 0.5);
  EXPECT_LT(MeanDifference(both, {0, h / 2, w, h / 2}, {0, h + h / 2, w, h / 2}), 0.01);
}

TEST(SheetTool, NonUtf8FileNameIsFoundAndWritten) {
  MOVIE_OR_SKIP(source, TestMovie, "h264.mkv");
  const std::string dir = MakeTempDir();
  // 0xE9 on its own is not valid UTF-8, so the tool must open this path and name the sheet after
  // it using the same bytes.
  const std::string movie = dir + "/caf\xe9 night.mkv";  // Latin-1 bytes
  CopyFile(source, movie);
  const RunResult r = RunTool({"-c3", "-r1", "-w320", movie});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(DecodeJpeg(dir + "/caf\xe9 night_s.jpg"));
}

TEST(SheetTool, OneFailedMovieOfSeveralGivesExitOneAndOneLine) {
  MOVIE_OR_SKIP(source, TestMovie, "h264.mkv");
  const std::string dir = MakeTempDir();
  CopyFile(source, dir + "/good.mkv");
  const std::string missing = dir + "/missing.mkv";
  // The missing movie comes first, so the good one after it shows that the run goes on past a
  // failure.
  const RunResult r = RunTool({"-c3", "-r1", "-w320", missing, dir + "/good.mkv"});
  EXPECT_EQ(r.exit_code, 1);
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  // rfind at position 0 tests a prefix: the single line must start with the missing path followed
  // by ": ".
  EXPECT_EQ(r.ErrLines()[0].rfind(missing + ": ", 0), 0u) << r.err;
  EXPECT_TRUE(DecodeJpeg(dir + "/good_s.jpg"));
}

// With --results, one line per movie in the order given, whatever became of it, so that a
// caller knows which movies a tool that ended early had done.
TEST(SheetTool, ResultsGiveOneLinePerMovieInTheOrderGiven) {
  MOVIE_OR_SKIP(source, TestMovie, "h264.mkv");
  const std::string dir = MakeTempDir();
  CopyFile(source, dir + "/good.mkv");
  CopyFile(source, dir + "/done.mkv");
  const std::vector<std::string> args = {"-c3", "-r1", "-w320", "-u", "--results"};
  auto with = [&](std::vector<std::string> movies) {
    std::vector<std::string> all = args;
    all.insert(all.end(), movies.begin(), movies.end());
    return all;
  };
  // done.mkv gets its sheet in this first run, so that the second run, with -u, reports it as
  // up-to-date.
  ASSERT_EQ(RunTool(with({dir + "/done.mkv"})).exit_code, 0);
  const RunResult r = RunTool(with({dir + "/good.mkv", dir + "/missing.mkv", dir + "/done.mkv"}));
  EXPECT_EQ(r.exit_code, 1);
  std::vector<std::string> results;
  for (const std::string& line : r.ErrLines()) {
    // Only lines starting with "@result " are kept, so other stderr lines such as the failure
    // message are ignored.
    if (line.rfind("@result ", 0) == 0) results.push_back(line);
  }
  // The number in each line is the movie's position in the order given.
  EXPECT_EQ(results, (std::vector<std::string>{"@result 0 made", "@result 1 failed",
                                               "@result 2 up-to-date"}))
      << r.err;
}

TEST(SheetTool, UsageErrorsExitTwoNamingTheOption) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-c0", "x.avi"},
                                             {"-j", "101", "x.avi"},
                                             {"-D13", "x.avi"},
                                             {"-b", "abc", "x.avi"},
                                             {"-q", "x.avi"},
                                             {"-c3"}}) {
    const RunResult r = RunTool(args);
    EXPECT_EQ(r.exit_code, 2) << args[0];
    // opt is the option's first two characters, e.g. "-j" for "-j" "101" or "-D" for "-D13"; the
    // list with no movie must mention "no movie" instead.
    const std::string opt = args[0].substr(0, 2);
    EXPECT_NE(r.err.find(args.size() == 1 ? "no movie" : opt), std::string::npos) << r.err;
  }
  // --help with no movie still has to exit 0.
  const RunResult help = RunTool({"--help"});
  EXPECT_EQ(help.exit_code, 0);
}

}  // namespace
}  // namespace quenvik::sheet::testing
