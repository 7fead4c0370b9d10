/*
 * Produces reference frames by running the ffmpeg command line, reads the tool's verbose log, and
 * compares regions of a sheet with those frames. FfmpegFrame spawns ffmpeg into a fresh temporary
 * folder, parses the PPM it wrote with ReadPpm, then removes the file and the folder.
 * ExpectShotIsFrameAt ties the parts together: it fetches two ffmpeg frames, cuts the shot out of
 * the sheet with Crop and scores it against both with PictureDifference.
 */
#include "reference_frames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "base/unique_fd.h"
#include "support/child_process.h"

namespace quenvik::sheet::testing {
namespace {

using quenvik::test::WaitWithLimit;

// The first argument is the program and the rest are its arguments, so args must not be empty. The
// child's output goes to /dev/null, and success means it exited with 0 within the limit of 300
// passed to WaitWithLimit.
bool RunQuietly(std::vector<std::string> args) {
  const UniqueFd null_fd(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  const std::string program = args.front();
  args.erase(args.begin());
  return WaitWithLimit(Spawn(program, args, {}, null_fd.Get()), 300) == 0;
}

// Binary PPM (P6, maxval 255) as written by ffmpeg.
std::optional<Picture> ReadPpm(const std::string& bytes) {
  int w = 0, h = 0, max = 0, used = 0;
  // %n stores how many bytes the header took, and one whitespace byte then separates it from the
  // pixels, hence the +1 below. For example, "P6 4 2 255\n" gives used = 10, and the 4*2*3 = 24
  // pixel bytes start at byte 11.
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255)
    return std::nullopt;
  // Width is cast before multiplying, so the product is taken in size_t rather than int.
  const size_t size = static_cast<size_t>(w) * h * 3;
  if (bytes.size() < static_cast<size_t>(used) + 1 + size) return std::nullopt;
  Picture p;
  p.width = w;
  p.height = h;
  p.rgb.assign(bytes.begin() + used + 1, bytes.begin() + used + 1 + size);
  return p;
}

}  // namespace

std::optional<Picture> FfmpegFrame(const std::string& movie, double seconds, int width,
                                   int height) {
  const std::string dir = MakeTempDir();
  const std::string out = dir + "/frame.ppm";
  char ss[64];
  // Negative times are clamped to 0. Four decimals keep a request such as at - 0.001 distinct from
  // at.
  std::snprintf(ss, sizeof ss, "%.4f", std::max(0.0, seconds));
  // -ss after -i: decoded from the beginning, exact in every container.
  const bool ok = RunQuietly(
      {"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", movie, "-ss", ss, "-frames:v", "1",
       "-vf", "scale=" + std::to_string(width) + ":" + std::to_string(height) + ":flags=area",
       "-pix_fmt", "rgb24", "-c:v", "ppm", out});
  // A failed run and an unreadable PPM both give nullopt, and the cleanup below runs in either
  // case.
  std::optional<Picture> pic = ok ? ReadPpm(ReadFile(out)) : std::nullopt;
  ::unlink(out.c_str());
  ::rmdir(dir.c_str());
  return pic;
}

std::vector<ShotLine> ShotLines(const std::string& log) {
  // The regex is built once. A line such as "shot 3 for 12.5 s: frame at 12.48 s, stamp 0:00:12"
  // yields {12.5, 12.48, "0:00:12"}, and results keep log order.
  static const std::regex line(
      R"(shot \d+ for (-?[0-9.]+) s: frame at (-?[0-9.]+) s, stamp ([0-9:.]+))");
  std::vector<ShotLine> out;
  for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
    out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  }
  return out;
}

double ReportedStart(const std::string& log) {
  static const std::regex start(R"(, start (-?[0-9.]+) s,)");
  std::smatch m;
  // Only the first match counts, and a log without one yields 0.
  return std::regex_search(log, m, start) ? std::stod(m[1]) : 0.0;
}

Picture Crop(const Picture& p, const Rect& r) {
  Picture out;
  out.width = r.w;
  out.height = r.h;
  // Rows are read through At, and nothing here checks that r lies inside p.
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* row = p.At(r.x, y);
    out.rgb.insert(out.rgb.end(), row, row + static_cast<size_t>(r.w) * 3);
  }
  return out;
}

double PictureDifference(const Picture& a, const Picture& b) {
  const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
  constexpr int kEdge = 2;
  // A kEdge border is left out on every side, and it also keeps the shifted reads of b inside the
  // overlap. Pictures 4 pixels or less in either direction leave nothing to compare, so they score
  // the maximum of 255. For example, 10x8 pictures average 6*4*3 = 72 channel values at each of
  // the 9 shifts.
  if (w <= 2 * kEdge || h <= 2 * kEdge) return 255;
  double best = 255;
  // The shot's borders are found to a pixel: the best of the nearby alignments counts.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      double sum = 0;
      for (int y = kEdge; y < h - kEdge; ++y)
        for (int x = kEdge; x < w - kEdge; ++x)
          for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x + dx, y + dy)[c]);
      best = std::min(best, sum / (static_cast<double>(w - 2 * kEdge) * (h - 2 * kEdge) * 3));
    }
  }
  return best;
}

void ExpectShotIsFrameAt(const Picture& sheet, const Rect& rect, const std::string& movie,
                         double at, double tolerance, size_t shot_number) {
  // The frame 0.001 s early is the one shown at `at`, and the frame 0.2 s later is the contrast.
  // The shot's difference to the first must be below tolerance, and 1.5 times that difference must
  // stay below its difference to the later frame. The ASSERT returns early if ffmpeg gave either
  // frame up.
  const auto same = FfmpegFrame(movie, at - 0.001, rect.w, rect.h);
  const auto later = FfmpegFrame(movie, at + 0.2, rect.w, rect.h);
  ASSERT_TRUE(same && later) << "shot " << shot_number;
  const Picture shot = Crop(sheet, rect);
  EXPECT_LT(PictureDifference(shot, *same), tolerance) << "shot " << shot_number;
  EXPECT_LT(PictureDifference(shot, *same) * 1.5, PictureDifference(shot, *later))
      << "shot " << shot_number;
}

}  // namespace quenvik::sheet::testing
