// The work a sheet costs, counted by the tool (-v) and held against a floor counted in the
// same test: the benchmark's floor program, or what the shots' distance rule requires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "reference_frames.h"
#include "sheet_test_support.h"

namespace quenvik::sheet::testing {
namespace {

struct Work {
  int64_t bytes = 0, seeks = 0, packets = 0, frames = 0;
};

std::optional<Work> WorkOf(const std::string& log) {
  static const std::regex line(
      R"(work: (\d+) bytes read, (\d+) seeks, (\d+) packets read, (\d+) frames decoded)");
  std::smatch m;
  if (!std::regex_search(log, m, line)) return std::nullopt;
  return Work{std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3]), std::stoll(m[4])};
}

std::optional<std::string> Made(const std::string& name, const std::vector<std::string>& args,
                                std::string* why) {
  return MakeMovie(MovieRecipe{name, {"libx264"}, args}, why);
}

// testsrc2 in H.264 with a keyframe every `gop` frames and nothing else: no B-frames, no
// keyframes at scene changes.
std::vector<std::string> Gop(const std::string& size, int seconds, int gop) {
  return {"-f",
          "lavfi",
          "-i",
          "testsrc2=s=" + size + ":r=25:d=" + std::to_string(seconds),
          "-c:v",
          "libx264",
          "-preset",
          "ultrafast",
          "-bf",
          "0",
          "-g",
          std::to_string(gop),
          "-keyint_min",
          std::to_string(gop),
          "-sc_threshold",
          "0",
          "-pix_fmt",
          "yuv420p"};
}

std::optional<Work> ToolWork(const std::string& movie, const std::vector<std::string>& grid) {
  const std::string dir = MakeTempDir();
  std::vector<std::string> args{"-v", "-P", "-w640", "-O", dir};
  args.insert(args.end(), grid.begin(), grid.end());
  args.push_back(movie);
  const RunResult r = RunTool(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return WorkOf(r.err);
}

#ifdef SHEET_FLOOR
std::optional<Work> FloorWork(const std::string& movie, int shots, const std::string& mode) {
  // A byte seek past the last keyframe decodes nothing: that floor is only lower.
  return WorkOf(RunProgram(SHEET_FLOOR, {movie, std::to_string(shots), mode}).err);
}

// A transport stream's keyframe at or before each point is found in the packets read on the
// way to it: the sheet reads little more than seeking by bytes and taking the first keyframe
// after each seek does.
TEST(SheetWork, TransportStreamReadsLittleMoreThanByteSeeks) {
  std::vector<std::string> args = Gop("640x360", 120, 100);
  args.insert(args.end(), {"-f", "mpegts"});
  MOVIE_OR_SKIP(movie, Made, "work-gop4s-120s.ts", args);
  const std::optional<Work> floor = FloorWork(movie, 12, "bytes");
  const std::optional<Work> tool = ToolWork(movie, {"-c3", "-r4"});
  ASSERT_TRUE(floor && tool);
  EXPECT_LE(static_cast<double>(tool->bytes), 1.2 * static_cast<double>(floor->bytes))
      << "tool " << tool->bytes << " bytes, floor " << floor->bytes;
  EXPECT_LE(tool->frames, 12);
}

// An MP4 sheet decodes one frame per shot (testsrc2 has no blank frames to pass over), and
// reads no more than seeking to each point's keyframe does.
TEST(SheetWork, IndexedMovieDecodesOneFramePerShot) {
  MOVIE_OR_SKIP(movie, Made, "work-gop2s.mp4", Gop("320x240", 60, 50));
  const std::optional<Work> floor = FloorWork(movie, 12, "key");
  const std::optional<Work> tool = ToolWork(movie, {"-c3", "-r4"});
  ASSERT_TRUE(floor && tool);
  EXPECT_LE(tool->frames, 12);
  EXPECT_LE(static_cast<double>(tool->bytes), 1.2 * static_cast<double>(floor->bytes))
      << "tool " << tool->bytes << " bytes, floor " << floor->bytes;
}
#endif

// More points than keyframes: the shots without a keyframe of their own are decoded forward
// only to the first frame that keeps a quarter of the points' spacing from the previous shot.
TEST(SheetWork, ForwardDecodingStopsAtTheFirstAdmissibleFrame) {
  constexpr int kFps = 25, kGop = 50;
  MOVIE_OR_SKIP(movie, Made, "work-gop2s-120s.mp4", Gop("160x120", 120, kGop));
  const std::string dir = MakeTempDir();
  const RunResult r = RunTool({"-v", "-P", "-c10", "-r10", "-w640", "-O", dir, movie});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::optional<Work> tool = WorkOf(r.err);
  const std::vector<ShotLine> shots = ShotLines(r.err);
  ASSERT_TRUE(tool.has_value());
  ASSERT_EQ(shots.size(), 100u);
  // The floor: each point takes the keyframe before it where that keeps its distance from the
  // previous shot, and otherwise the first frame after the keyframe that does (or, decoding
  // on where the last forward decoding stopped in the same group of pictures, the frame a
  // quarter spacing before the point).
  int64_t floor = 0;
  int previous = std::numeric_limits<int>::min() / 2;  // frame numbers
  int decoded_to = -1;
  double previous_point = std::nan("");
  for (const ShotLine& s : shots) {
    const double gap = std::isfinite(previous_point) ? (s.point - previous_point) / 4 : 0;
    const int free = static_cast<int>(std::ceil((previous + gap * kFps) - 1e-6));
    const int key = static_cast<int>(std::floor(s.point * kFps + 1e-6)) / kGop * kGop;
    int shot = key;
    if (key >= free) {
      floor += 1;
      decoded_to = -1;
    } else if (decoded_to >= key) {
      // Going on from the last forward decoding: those frames are decoded for the later
      // points anyway, so the shot may stand up to a quarter spacing before its point.
      shot = std::max(free, static_cast<int>(std::ceil((s.point - gap) * kFps - 1e-6)));
      floor += shot - decoded_to;
      decoded_to = shot;
    } else {
      shot = free;
      floor += shot - key + 1;
      decoded_to = shot;
    }
    previous = shot;
    previous_point = s.point;
  }
  EXPECT_LE(tool->frames, floor + 10) << "floor " << floor;
}

}  // namespace
}  // namespace quenvik::sheet::testing
