// The sheet tool's pieces that need no movie.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sheet/av_error.h"
#include "sheet/frame_checks.h"
#include "sheet/info_text.h"
#include "sheet/jpeg_writer.h"
#include "sheet/movie_reader.h"
#include "sheet/options.h"
#include "sheet/output_path.h"
#include "sheet/pixel_buffer.h"
#include "sheet/sheet_layout.h"
#include "sheet/shot_plan.h"
#include "sheet/time_points.h"
#include "sheet/utf8.h"
#include "sheet_test_support.h"
#include "support/test_movies.h"

namespace quenvik::sheet {
namespace {

// Frame threads follow the cores until the pictures they hold in flight grow large.
TEST(SheetUnitsMovie, FrameThreadsAreBoundedByPictureMemory) {
  constexpr int64_t k1080p8bit = 1920 * 1080 * 3 / 2;
  constexpr int64_t k4k10bit = 3840 * 2160 * 3;
  struct Case {
    unsigned cores;
    int64_t frame_bytes;
    int threads;
  };
  for (const Case& c : {Case{16, k1080p8bit, 16}, Case{2, k1080p8bit, 2}, Case{16, k4k10bit, 2},
                        Case{16, 4 * k4k10bit, 1}, Case{0, k1080p8bit, 2}, Case{4, 0, 4}}) {
    EXPECT_EQ(FrameThreadCount(c.cores, c.frame_bytes), c.threads)
        << c.cores << " cores, " << c.frame_bytes << " bytes";
  }
}

// A file muxed as a live stream states neither length nor bit rate: both come from its packets.
TEST(SheetUnitsMovie, LengthAndBitRateOfAFileThatStatesNone) {
  MOVIE_OR_SKIP(movie, testing::TestMovie, "no-length.mkv");
  MovieReader reader(movie, false);
  EXPECT_NEAR(reader.Info().duration, 6.0, 0.1);
  EXPECT_NEAR(static_cast<double>(reader.Info().bit_rate),
              reader.Info().file_size * 8.0 / reader.Info().duration, 1.0);
}

// A failed libav call becomes the operation's name and libav's own reason.
TEST(SheetUnitsAvError, NamesTheOperationAndLibavsReason) {
  AVIOContext* pb = nullptr;
  const int rc = avio_open(&pb, "/nonexistent-folder/movie.mkv", AVIO_FLAG_READ);
  try {
    CheckAv(rc, "cannot open");
    ADD_FAILURE() << "no error for a missing file";
    avio_closep(&pb);
  } catch (const MovieError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("cannot open: ") + std::strerror(ENOENT));
  }
  EXPECT_NO_THROW(CheckAv(0, "cannot open"));
}

TEST(SheetUnitsOptions, QuenvikListWithAttachedValuesAndCommaFraction) {
  const Options o =
      ParseOptions({"-P", "-h32", "-n", "-c3", "-r4", "-s120", "-w1024", "-g0", "-j80", "-D12",
                    "-B0", "-E0", "-b0,80", "-t", "-i", "-T", "a \"b\"", "/m/x.avi"});
  EXPECT_EQ(o.columns, 3);
  EXPECT_EQ(o.rows, 4);
  EXPECT_EQ(o.step_seconds, 120);
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.min_shot_height, 32);
  EXPECT_EQ(o.quality, 80);
  EXPECT_DOUBLE_EQ(o.blank_fraction, 0.8);
  EXPECT_TRUE(o.normal_priority);
  EXPECT_FALSE(o.time_stamps);
  EXPECT_FALSE(o.info_text);
  EXPECT_EQ(o.title.value_or("?"), "a \"b\"");
  EXPECT_EQ(o.movies, std::vector<std::string>{"/m/x.avi"});
}

TEST(SheetUnitsOptions, SeparateValuesAndDoubleDash) {
  const Options o = ParseOptions({"-c", "5", "-B", "1.5", "--", "-odd.avi"});
  EXPECT_EQ(o.columns, 5);
  EXPECT_DOUBLE_EQ(o.begin_offset, 1.5);
  EXPECT_EQ(o.movies, std::vector<std::string>{"-odd.avi"});
}

// A font path with blanks arrives whole, as Quenvik quotes it; the parser does not look at
// the disk to piece together a path that a caller split, so the pieces stay movies.
TEST(SheetUnitsOptions, FontPathWithBlanksIsTakenAsItArrives) {
  const std::string font = "/fonts/My Font Bold.ttf";
  const Options o = ParseOptions({"-f", font, "-t", "/m/x.avi"});
  EXPECT_EQ(o.font_file, font);
  EXPECT_FALSE(o.time_stamps);
  EXPECT_EQ(o.movies, std::vector<std::string>{"/m/x.avi"});
  // The same as one unsplit argument.
  EXPECT_EQ(ParseOptions({"-f " + font, "/m/x.avi"}).font_file, font);
  const Options split = ParseOptions({"-f", "/fonts/My", "Font", "Bold.ttf", "/m/x.avi"});
  EXPECT_EQ(split.font_file, "/fonts/My");
  EXPECT_EQ(split.movies, (std::vector<std::string>{"Font", "Bold.ttf", "/m/x.avi"}));
}

TEST(SheetUnitsOptions, BadValuesAreUsageErrorsNamingTheOption) {
  const std::vector<std::vector<std::string>> bad = {{"-c0", "m"},
                                                     {"-c", "x", "m"},
                                                     {"-r-1", "m"},
                                                     {"-j0", "m"},
                                                     {"-j101", "m"},
                                                     {"-D13", "m"},
                                                     {"-b", "-0.5", "m"},
                                                     {"-w3x", "m"},
                                                     {"-s0", "m"},
                                                     {"-o", "a/b", "m"},
                                                     {"-tx", "m"},
                                                     {"-c"},
                                                     {}};
  for (const auto& args : bad) {
    try {
      ParseOptions(args);
      ADD_FAILURE() << "accepted " << (args.empty() ? "nothing" : args[0]);
    } catch (const UsageError& e) {
      if (!args.empty() && args[0] != "-c" && args.size() > 1) {
        EXPECT_NE(std::string(e.what()).find(args[0].substr(0, 2)), std::string::npos) << e.what();
      }
    }
  }
}

TEST(SheetUnitsClock, TenthsRoundToTheNearestWholeSecondsDown) {
  const struct {
    double seconds;
    bool tenths;
    const char* shown;
  } cases[] = {
      {0.200, true, "0:00:00.2"}, {0.280, true, "0:00:00.3"}, {0.249, true, "0:00:00.2"},
      {59.96, true, "0:01:00.0"}, {2.999, false, "0:00:02"},  {3599.99, false, "0:59:59"},
      {-1, true, "0:00:00.0"},    {NAN, false, "0:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatClock(c.seconds, c.tenths), c.shown) << c.seconds;
}

// Keyframes every 2 s, twelve points 1.67 s apart over 20 s: ten keyframes for twelve
// points, so two shots are decoded forward (no further than the spacing needs); every other
// shot has a keyframe of its own, and neighbours keep a quarter of the spacing. With keyframes
// every second each point takes the one at or before it.
TEST(SheetUnitsShotPlan, KeyframesOnceForwardWhereNoneFits) {
  for (const double every : {2.0, 1.0}) {
    ShotPlanInput in;
    in.points = PlanTimePoints(0, 20, 3, 4, 0, 0, 0, 100).points;
    in.end = 20;
    for (double k = 0; k < 20; k += every) in.keyframes.push_back(k);
    const std::vector<ShotChoice> plan = PlanShots(in);
    ASSERT_EQ(plan.size(), 12u);
    int forward = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
      forward += plan[i].forward;
      if (every == 1.0) {
        EXPECT_FALSE(plan[i].forward) << i;
        EXPECT_EQ(plan[i].keyframe, std::floor(in.points[i])) << i;
      }
      if (i == 0) continue;
      const double spacing = in.points[i] - in.points[i - 1];
      EXPECT_GE(plan[i].time - plan[i - 1].time, spacing / 4 - 1e-9) << every << " " << i;
      if (!plan[i].forward) {
        EXPECT_NE(plan[i].keyframe, plan[i - 1].keyframe) << i;
      }
    }
    EXPECT_EQ(forward, every == 2.0 ? 2 : 0);
  }
}

TEST(SheetUnitsTimePoints, Plans) {
  struct Case {
    double start, duration;
    int columns, rows;
    double step, begin, end;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {0, 60, 2, 2, 120, 0, 0, {7.5, 22.5, 37.5, 52.5}},
      {600, 12, 1, 2, 120, 0, 0, {603, 609}},  // the stream's own start
      {0, 10, 3, 0, 3, 0, 0, {0, 3, 6, 9}},    // every step from the beginning offset
      {0, 10, 3, 0, 3, 2, 1, {2, 5, 8}},
      {0, 10, 3, 0, 120, 0, 0, {5}},    // shorter than one step: the middle
      {0, 10, 3, 2, 120, 60, 60, {5}},  // offsets beyond the movie: the middle
      {0, 0, 3, 2, 120, 0, 0, {0}},     // unknown length
  };
  for (const Case& c : cases) {
    const TimePlan p =
        PlanTimePoints(c.start, c.duration, c.columns, c.rows, c.step, c.begin, c.end, 1000);
    ASSERT_EQ(p.points.size(), c.expected.size()) << c.duration << " " << c.step;
    for (size_t i = 0; i < p.points.size(); ++i) EXPECT_NEAR(p.points[i], c.expected[i], 1e-9);
  }
}

TEST(SheetUnitsTimePoints, TooManyShotsAreSpreadWithinTheCap) {
  const TimePlan p = PlanTimePoints(0, 3 * 3600, 3, 0, 15, 0, 0, 90);
  ASSERT_EQ(p.points.size(), 90u);
  EXPECT_GT(p.points.back(), 3 * 3600 - 200);
}

TEST(SheetUnitsLayout, GridShapes) {
  // 1024 wide, 3 columns, no gap, 16:9.
  GridShape g = PlanGrid({1024, 3, 32, 0, 1280, 720});
  EXPECT_EQ(g.columns, 3);
  EXPECT_EQ(g.shot_width, 341);
  EXPECT_EQ(g.shot_height, 192);
  // Width 0: columns x display width, gaps added.
  g = PlanGrid({0, 2, 100, 5, 320, 240});
  EXPECT_EQ(g.sheet_width, 2 * 320 + 3 * 5);
  EXPECT_EQ(g.shot_width, 320);
  // Minimum height wins over columns.
  g = PlanGrid({128, 10, 32, 2, 320, 240});
  EXPECT_EQ(g.columns, 2);
  EXPECT_EQ(g.shot_height, 46);
  const SheetLayout s = PlanSheet(g, 2, 10, {});
  EXPECT_EQ(s.height, 2 + 5 * 48);
  EXPECT_EQ(s.ShotX(1), g.left + 61 + 2);
  EXPECT_EQ(s.ShotY(2), 2 + 48);
}

TEST(SheetUnitsLayout, OneRowOfHugeShotsIsTooLarge) {
  EXPECT_TRUE(FitsSizeLimits(PlanSheet(PlanGrid({2048, 1, 32, 10, 1920, 1080}), 10, 1, {})));
  // 65000 x 36563: about 7 GB of canvas.
  EXPECT_FALSE(FitsSizeLimits(PlanSheet(PlanGrid({65000, 1, 32, 0, 1920, 1080}), 0, 1, {})));
  // Narrow enough, but taller than JPEG allows.
  EXPECT_FALSE(FitsSizeLimits(PlanSheet(PlanGrid({1000, 1, 32, 0, 100, 7000}), 0, 1, {})));
}

TEST(SheetUnitsOutputPath, NameRule) {
  EXPECT_EQ(SheetPathFor("/m/trip.avi", "_s.jpg", ""), "/m/trip_s.jpg");
  EXPECT_EQ(SheetPathFor("/m.d/trip", "_s.jpg", ""), "/m.d/trip_s.jpg");
  EXPECT_EQ(SheetPathFor("/m/a.b.mkv", "_s.jpg", ""), "/m/a.b_s.jpg");
  EXPECT_EQ(SheetPathFor("/m/trip.avi", "_t.jpg", "/out"), "/out/trip_t.jpg");
  EXPECT_EQ(SheetPathFor("trip.avi", "_s.jpg", "/out/"), "/out/trip_s.jpg");
}

TEST(SheetUnitsUtf8, ControlCharactersAreShownAndEscaped) {
  EXPECT_EQ(DecodeForDrawing("a\nb\tc\x01\x7f\xc2\x85\xc3\xa9", true),
            U"a\u2424b c\u2401\u2421\uFFFD\u00e9");
  EXPECT_EQ(DecodeForDrawing("a\nb\tc\x01\x7f\xc3\xa9", false), U"a b c  \u00e9");
  EXPECT_EQ(EscapeControls("a\nb\tc\x1b\x7f \xc3\xa9\\"), "a\\nb\\tc\\x1b\\x7f \xc3\xa9\\");
}

TEST(SheetUnitsUtf8, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8Lossy("a\xc3\xa9\xe6\x97\xa5"), U"a\u00e9\u65e5");
  EXPECT_EQ(DecodeUtf8Lossy("caf\xe9!"), U"caf\uFFFD!");
  EXPECT_EQ(DecodeUtf8Lossy("\xc0\xaf"), U"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(DecodeUtf8Lossy("\xe6\x97"), U"\uFFFD\uFFFD");  // cut short
}

TEST(SheetUnitsChecks, BlankAndDetail) {
  RgbImage flat(64, 48, {20, 20, 20});
  const ShotQuality q_flat = MeasureShot(flat);
  EXPECT_TRUE(IsBlank(q_flat, 0.8));
  EXPECT_TRUE(IsBlank(q_flat, 1.0));
  EXPECT_FALSE(IsBlank(q_flat, 1.5));
  EXPECT_LT(q_flat.edge_density, RequiredEdgeDensity(1));

  RgbImage stripes(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t v = (x / 4) % 2 ? 230 : 30;
      stripes.Row(y)[x * 3] = stripes.Row(y)[x * 3 + 1] = stripes.Row(y)[x * 3 + 2] = v;
    }
  const ShotQuality q = MeasureShot(stripes);
  EXPECT_FALSE(IsBlank(q, 0.8));
  EXPECT_GE(q.edge_density, RequiredEdgeDensity(12));

  // 90% one colour: blank at 0.8, not at 1 (only wholly uniform pictures then).
  RgbImage mostly(100, 10, {0, 0, 200});
  FillRect(mostly, 0, 0, 10, 10, {255, 255, 0});
  EXPECT_TRUE(IsBlank(MeasureShot(mostly), 0.8));
  EXPECT_FALSE(IsBlank(MeasureShot(mostly), 1.0));
}

// Picture memory keeps what it holds across growth, also from ordinary into huge-page memory
// and back to a size once held; bytes it adds read as zero, as a vector's would.
TEST(SheetUnitsPixels, BufferKeepsContentsAndZeroesWhatItAdds) {
  for (const size_t big : {size_t{300} << 10, size_t{3} << 20}) {
    SCOPED_TRACE(big);
    PixelBuffer b;
    b.Fill(1000, 7);
    b.Resize(big);
    ASSERT_EQ(b.size(), big);
    EXPECT_EQ(b[999], 7);
    EXPECT_EQ(b[1000], 0);
    EXPECT_EQ(b[big - 1], 0);
    b[big - 1] = 9;
    PixelBuffer copy(b);
    EXPECT_EQ(copy[big - 1], 9);
    b.Resize(10);
    b.Resize(big);  // the stale byte past the smaller size reads as zero again
    EXPECT_EQ(b[big - 1], 0);
    EXPECT_EQ(b[9], 7);
    b.Fill(big + 5, 200);
    EXPECT_EQ(b[0], 200);
    EXPECT_EQ(b[big + 4], 200);
    copy = b;
    EXPECT_EQ(copy.size(), big + 5);
    EXPECT_EQ(copy[big + 4], 200);
  }
}

TEST(SheetUnitsJpeg, WritesAtomicallyAndLeavesNothingOnFailure) {
  const std::string dir = testing::MakeTempDir();
  RgbImage img(40, 30, {200, 10, 10});
  WriteJpegAtomically(img, 90, dir + "/a_s.jpg");
  const auto pic = testing::DecodeJpeg(dir + "/a_s.jpg");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 40);
  EXPECT_EQ(pic->height, 30);
  EXPECT_EQ(testing::ListDir(dir).size(), 1u);
  EXPECT_THROW(WriteJpegAtomically(img, 90, dir + "/no/such/folder/b_s.jpg"), JpegWriteError);
  EXPECT_THROW(WriteJpegAtomically(RgbImage(0, 0), 90, dir + "/c_s.jpg"), JpegWriteError);
  EXPECT_EQ(testing::ListDir(dir).size(), 1u);
}

}  // namespace
}  // namespace quenvik::sheet
