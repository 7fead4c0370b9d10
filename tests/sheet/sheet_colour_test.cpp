// Colours of the shots: every shot of a sheet converted with the movie's own matrix and range,
// the same in every shot and as the ffmpeg command line converts the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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
  std::system(("rm -rf '" + out + "'").c_str());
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

}  // namespace
}  // namespace quenvik::sheet::testing
