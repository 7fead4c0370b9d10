// Colours of the shots: every shot of a sheet converted with the movie's own matrix and range,
// the same in every shot and as the ffmpeg command line converts the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/info_text.h"
#include "sheet/movie_reader.h"
#include "sheet_test_support.h"

namespace quenvik::sheet::testing {
namespace {

// Colour bars: 7 upright bars over the top two thirds; the spots are the middles of the
// green (4th) and blue (7th) bars.
constexpr double kSpotY = 0.3;
constexpr double kSpotX[] = {3.5 / 7, 6.5 / 7};

struct ColourCase {
  std::string name;     // movie file name
  std::string encoder;  // needed to make it
  std::vector<std::string> args;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Bars(const std::string& size, const std::string& filters) {
  return {"-f", "lavfi", "-i", "smptebars=s=" + size + ":r=5:d=12", "-vf", filters};
}
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The mean colour of a 5x5 patch around (x, y).
void Spot(const Picture& p, int x, int y, double out[3]) {
  MeanColor(p, Rect{x - 2, y - 2, 5, 5}, out);
}

class SheetColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SheetColours, EveryShotHasTheCommandLinesColour) {
  const ColourCase& c = GetParam();
  if (!HasEncoder(c.encoder)) GTEST_SKIP() << "no " << c.encoder;
  std::string why;
  const auto movie = MakeMovie(c.name, c.args, &why);
  ASSERT_TRUE(movie) << why;
  // The first frame as ffmpeg's own scaler turns it into RGB, following the frame's tags.
  const auto raw =
      MakeMovie(c.name + ".rgb",
                {"-i", *movie, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24"}, &why);
  ASSERT_TRUE(raw) << why;
  const std::string frame_bytes = ReadFile(*raw);

  const std::string out = MakeTempDir();
  const RunResult r =
      RunTool({"-c3", "-r4", "-w960", "-g6", "-j95", "-i", "-t", "-D0", "-b2", "-O", out, *movie});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto sheet = DecodeJpeg(out + "/" + c.name.substr(0, c.name.rfind('.')) + "_s.jpg");
  ASSERT_TRUE(sheet);
  const std::vector<Rect> shots = FindShots(*sheet);
  ASSERT_EQ(shots.size(), 12u);

  // The frame's size follows from the raw byte count and the bars' 16:9 or 4:3 shape.
  const int frame_w = c.name.find("mjpeg") != std::string::npos ? 640 : 1280;
  const int frame_h = static_cast<int>(frame_bytes.size() / 3 / frame_w);
  ASSERT_EQ(frame_bytes.size(), static_cast<size_t>(frame_w) * frame_h * 3);
  Picture frame{frame_w, frame_h, {frame_bytes.begin(), frame_bytes.end()}};

  for (double sx : kSpotX) {
    double want[3];
    Spot(frame, static_cast<int>(sx * frame_w), static_cast<int>(kSpotY * frame_h), want);
    for (size_t i = 0; i < shots.size(); ++i) {
      const Rect& s = shots[i];
      double got[3];
      Spot(*sheet, s.x + static_cast<int>(sx * s.w), s.y + static_cast<int>(kSpotY * s.h), got);
      for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(got[ch], want[ch], 5.0)
            << "shot " << i + 1 << ", spot at " << sx << ", channel " << ch << ": " << got[0] << ","
            << got[1] << "," << got[2] << " where ffmpeg gives " << want[0] << "," << want[1] << ","
            << want[2];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Movies, SheetColours,
    ::testing::Values(
        ColourCase{
            "colour-bt709.mp4", "libx264",
            With(Bars("1280x720", "scale=out_color_matrix=bt709:out_range=tv,format=yuv420p"),
                 {"-c:v", "libx264", "-preset", "veryfast", "-g", "10", "-colorspace", "bt709",
                  "-color_primaries", "bt709", "-color_trc", "bt709"})},
        ColourCase{
            "colour-fullrange-mjpeg.avi", "mjpeg",
            With(Bars("640x480", "scale=out_color_matrix=bt601:out_range=pc,format=yuvj420p"),
                 {"-c:v", "mjpeg", "-q:v", "2", "-color_range", "pc"})},
        ColourCase{
            "colour-bt2020-10bit.mkv", "libx265",
            With(Bars("1280x720", "scale=out_color_matrix=bt2020:out_range=tv,format=yuv420p10le"),
                 {"-c:v", "libx265", "-preset", "ultrafast", "-g", "10", "-x265-params",
                  "log-level=error:colorprim=bt2020:transfer=bt2020-10:colormatrix=bt2020nc",
                  "-colorspace", "bt2020nc", "-color_primaries", "bt2020", "-color_trc",
                  "bt2020-10"})}));

// HD colour bars in SDR BT.709 and the same bars made HDR by the ffmpeg command line: PQ
// (HDR10, content light up to 1000 cd/m2) and HLG, with SDR white at BT.2408's 203 cd/m2.
const std::vector<std::string> kSdrBars = {"-f",
                                           "lavfi",
                                           "-i",
                                           "smptehdbars=s=1280x720:r=5:d=6",
                                           "-vf",
                                           "format=yuv420p",
                                           "-c:v",
                                           "libx264",
                                           "-preset",
                                           "veryfast",
                                           "-g",
                                           "10",
                                           "-colorspace",
                                           "bt709",
                                           "-color_primaries",
                                           "bt709",
                                           "-color_trc",
                                           "bt709"};
std::vector<std::string> HdrFrom(const std::string& sdr, const std::string& transfer,
                                 const std::string& x265_extra) {
  return {"-i",
          sdr,
          "-vf",
          "zscale=tin=bt709:pin=bt709:min=bt709:rin=tv:t=" + transfer +
              ":p=bt2020:m=bt2020nc:r=tv:npl=203,format=yuv420p10le",
          "-c:v",
          "libx265",
          "-preset",
          "ultrafast",
          "-g",
          "10",
          "-x265-params",
          "log-level=error:lossless=1" + x265_extra,
          "-colorspace",
          "bt2020nc",
          "-color_primaries",
          "bt2020",
          "-color_trc",
          transfer};
}

// The seven 75 % bars of the top row, as fractions of the shot's width.
constexpr double kBarX[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
constexpr double kBarY = 0.25;

struct Sheet {
  Picture picture;
  std::vector<Rect> shots;
};
Sheet SheetOf(const std::string& movie) {
  const std::string out = MakeTempDir();
  const RunResult r =
      RunTool({"-c3", "-r2", "-w960", "-g6", "-j95", "-i", "-t", "-D0", "-b2", "-O", out, movie});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string name = movie.substr(movie.rfind('/') + 1);
  Sheet s{DecodeJpeg(out + "/" + name.substr(0, name.rfind('.')) + "_s.jpg").value_or(Picture{}),
          {}};
  s.shots = FindShots(s.picture);
  EXPECT_EQ(s.shots.size(), 6u) << movie;
  return s;
}
void BarColour(const Sheet& s, size_t shot, double fx, double out[3]) {
  const Rect& r = s.shots[shot];
  Spot(s.picture, r.x + static_cast<int>(fx * r.w), r.y + static_cast<int>(kBarY * r.h), out);
}

TEST(SheetHdr, ToneMappedToTheColoursOfTheSdrSource) {
  for (const char* enc : {"libx264", "libx265"}) {
    if (!HasEncoder(enc)) GTEST_SKIP() << "no " << enc;
  }
  std::string why;
  const auto sdr = MakeMovie("bars-sdr.mkv", kSdrBars, &why);
  ASSERT_TRUE(sdr) << why;
  // The HDR versions come from ffmpeg's zscale (zimg); where the installed one cannot make
  // them, the test is skipped with its reason rather than failed.
  const auto pq =
      MakeMovie("bars-hdr10.mkv", HdrFrom(*sdr, "smpte2084", ":max-cll=1000,400"), &why);
  if (!pq) GTEST_SKIP() << "the installed ffmpeg cannot make an HDR10 test movie: " << why;
  const auto hlg = MakeMovie("bars-hlg.mkv", HdrFrom(*sdr, "arib-std-b67", ""), &why);
  if (!hlg) GTEST_SKIP() << "the installed ffmpeg cannot make an HLG test movie: " << why;

  EXPECT_EQ(MovieReader(*pq, false).Info().hdr, "HDR10");
  EXPECT_EQ(MovieReader(*hlg, false).Info().hdr, "HLG");
  EXPECT_EQ(MovieReader(*sdr, false).Info().hdr, "");
  MovieInfo info = MovieReader(*pq, false).Info();
  EXPECT_NE(InfoLines(*pq, info, info.width, info.height)[2].find(", HDR10"), std::string::npos);

  const Sheet want = SheetOf(*sdr);
  const Sheet got = SheetOf(*pq);
  const Sheet hlg_sheet = SheetOf(*hlg);
  ASSERT_EQ(want.shots.size(), 6u);
  ASSERT_EQ(got.shots.size(), 6u);
  ASSERT_EQ(hlg_sheet.shots.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    for (double fx : kBarX) {
      double w[3], g[3], h[3];
      BarColour(want, i, fx, w);
      BarColour(got, i, fx, g);
      BarColour(hlg_sheet, i, fx, h);
      for (int ch = 0; ch < 3; ++ch) {
        // PQ decodes to the source's own light: the bars come back within a few levels. Near
        // black the display's 1/2.4 power magnifies the 10-bit PQ movie's own rounding (after
        // the BT.2020 -> BT.709 matrix, a saturated bar's dark channel is a small difference
        // of large ones) into more levels.
        EXPECT_NEAR(g[ch], w[ch], w[ch] < 40 ? 24 : 12)
            << "HDR10 shot " << i + 1 << ", bar at " << fx << ": " << g[0] << "," << g[1] << ","
            << g[2] << " for SDR " << w[0] << "," << w[1] << "," << w[2];
        // HLG's standard system gamma works on luminance, where ffmpeg's zscale used to make
        // the movie applies it per channel: the same light, the colours a little paler.
        EXPECT_NEAR(h[ch], w[ch], 80) << "HLG shot " << i + 1 << ", bar at " << fx;
      }
    }
    // Not washed out: the green bar is green.
    double green[3];
    BarColour(hlg_sheet, i, 0.5, green);
    EXPECT_GT(green[1] - std::max(green[0], green[2]), 100) << "HLG shot " << i + 1;
  }
}

}  // namespace
}  // namespace quenvik::sheet::testing
