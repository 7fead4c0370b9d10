// Files that are no movie, or a broken one: exit 1, one line, no sheet, nothing replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sheet_test_support.h"
#include "support/test_movies.h"

namespace quenvik::sheet::testing {
namespace {

const std::vector<std::string> kQuenvikArgs = {"-P",    "-h32",   "-n",    "-c3",  "-r4",
                                               "-s120", "-w1024", "-g0",   "-j80", "-D12",
                                               "-B0",   "-E0",    "-b0.80"};

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// Makes a test file; returns false (with why) when its source movie cannot be made here.
using FileMaker = std::function<bool(const std::string& path, std::string* why)>;

struct BadCase {
  std::string label;
  std::string file;  // name in the test folder
  FileMaker make;    // nullptr: the file is not there
};

// The file holds these bytes.
FileMaker Bytes(std::string bytes) {
  return [bytes](const std::string& path, std::string*) {
    WriteFile(path, bytes);
    return true;
  };
}

// The file holds the first share of a test movie.
FileMaker FromMovie(std::string movie, double share) {
  return [movie, share](const std::string& path, std::string* why) {
    auto src = TestMovie(movie, why);
    if (!src) return false;
    const std::string bytes = ReadFile(*src);
    WriteFile(path, bytes.substr(0, static_cast<size_t>(bytes.size() * share)));
    return true;
  };
}

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class SheetBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(SheetBadInput, ExitsOneWithOneLineAndTouchesNoSheet) {
  const std::string dir = MakeTempDir();
  const std::string movie = dir + "/" + GetParam().file;
  std::string why;
  if (GetParam().make && !GetParam().make(movie, &why)) GTEST_SKIP() << "cannot run: " << why;
  const std::string sheet = movie.substr(0, movie.rfind('.')) + "_s.jpg";
  std::vector<std::string> args = kQuenvikArgs;
  args.push_back(movie);

  const RunResult first = RunTool(args);
  EXPECT_EQ(first.exit_code, 1) << first.err;
  ASSERT_EQ(first.ErrLines().size(), 1u) << first.err;
  const std::string line = first.ErrLines()[0];
  // A newline in the name is written as \n: the failure stays one line.
  std::string shown;
  for (const char c : movie) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  ASSERT_EQ(line.rfind(shown + ": ", 0), 0u) << line;
  EXPECT_GT(line.size(), shown.size() + 6) << "a reason follows the path: " << line;
  EXPECT_FALSE(Exists(sheet));

  // A good sheet from an earlier run stays as it was.
  WriteFile(sheet, "an earlier sheet");
  const auto before = ListDir(dir);
  const RunResult second = RunTool(args);
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_EQ(ReadFile(sheet), "an earlier sheet");
  EXPECT_EQ(ListDir(dir).size(), before.size()) << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SheetBadInput,
    ::testing::Values(BadCase{"ZeroBytes", "empty.avi", Bytes("")},
                      BadCase{"RandomBytes", "noise.avi", Bytes(RandomBytes(200000, 7))},
                      BadCase{"NewlineInName", "two\nlines.avi", Bytes(RandomBytes(200000, 9))},
                      // Index at the end, cut off: nothing to find the pictures by.
                      BadCase{"TruncatedMp4", "cut.mp4", FromMovie("h264.mp4", 0.4)},
                      BadCase{"AudioOnly", "tone.mkv", FromMovie("tone.m4a", 1.0)},
                      BadCase{"PictureNamedMpg", "picture.mpg", FromMovie("still.png", 1.0)},
                      BadCase{"MissingPath", "not-there.avi", nullptr}),
    [](const auto& info) { return info.param.label; });

TEST(SheetBadInputDamaged, GarbageInsideAMovieNeverCrashesOrLeavesHalfASheet) {
  MOVIE_OR_SKIP(src, TestMovie, "mpeg4.avi");
  const std::string dir = MakeTempDir();
  std::string bytes = ReadFile(src);
  const std::string noise = RandomBytes(bytes.size() / 3, 11);
  bytes.replace(bytes.size() / 3, noise.size(), noise);
  const std::string movie = dir + "/damaged.avi";
  WriteFile(movie, bytes);
  std::vector<std::string> args = kQuenvikArgs;
  args.push_back(movie);
  const RunResult r = RunTool(args);
  ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1) << "exit " << r.exit_code << ": " << r.err;
  if (r.exit_code == 0) {
    EXPECT_TRUE(DecodeJpeg(dir + "/damaged_s.jpg"));
  } else {
    EXPECT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_FALSE(Exists(dir + "/damaged_s.jpg"));
  }
  EXPECT_LE(ListDir(dir).size(), 2u);
}

// Seeking back from a time point into the noise finds nothing; the seek to the point itself
// lands behind the noise and finds the picture.
TEST(SheetBadInputDamaged, NoiseBeforeTimePointsStillGivesEveryShot) {
  MOVIE_OR_SKIP(src, TestMovie, "gop50.wmv");
  const std::string dir = MakeTempDir();
  std::string bytes = ReadFile(src);
  bytes.replace(bytes.size() / 3, bytes.size() / 10, RandomBytes(bytes.size() / 10, 3));
  const std::string movie = dir + "/damaged.wmv";
  WriteFile(movie, bytes);
  const RunResult r = RunTool({"-c3", "-r4", "-w640", "-g6", "-i", "-t", movie});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto sheet = DecodeJpeg(dir + "/damaged_s.jpg");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(FindShots(*sheet).size(), 12u);
}

// Keyframes 10 s apart and everything from 10 to 20 s overwritten: the points there have no
// picture. The sheet is made all the same, with an even grey tile for each lost shot, one
// warning line and exit 0.
TEST(SheetBadInputDamaged, LostShotsBecomeGreyTilesNotALostSheet) {
  MOVIE_OR_SKIP(src, MakeMovie,
                MovieRecipe{"bad-gop250.mp4",
                            {"libx264"},
                            {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=30", "-c:v", "libx264",
                             "-preset", "veryfast", "-g", "250", "-sc_threshold", "0", "-pix_fmt",
                             "yuv420p"}});
  std::string bytes = ReadFile(src);
  std::istringstream packets(CommandOutput(
      "ffprobe -v error -select_streams v -show_entries packet=pts_time,pos,size -of csv=p=0 '" +
      src + "'"));
  std::string line;
  while (std::getline(packets, line)) {
    double t = 0;
    long long size = 0, pos = 0;
    if (std::sscanf(line.c_str(), "%lf,%lld,%lld", &t, &size, &pos) != 3) continue;
    if (t >= 10 && t < 20)
      bytes.replace(pos, size, RandomBytes(static_cast<size_t>(size), static_cast<unsigned>(pos)));
  }
  const std::string dir = MakeTempDir();
  const std::string movie = dir + "/damaged.mp4";
  WriteFile(movie, bytes);
  for (const bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "-Z" : "default");
    std::vector<std::string> args = {"-c3", "-r4", "-w640", "-g6", "-i", "-t"};
    if (accurate) args.push_back("-Z");
    args.push_back(movie);
    const RunResult r = RunTool(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.ErrLines()[0].find("warning"), std::string::npos) << r.err;
    auto sheet = DecodeJpeg(dir + "/damaged_s.jpg");
    ASSERT_TRUE(sheet);
    const std::vector<Rect> shots = FindShots(*sheet);
    ASSERT_EQ(shots.size(), 12u);
    int grey = 0;
    for (const Rect& shot : shots) {
      int even = 0;
      for (int y = shot.y + 2; y < shot.y + shot.h - 2; ++y) {
        for (int x = shot.x + 2; x < shot.x + shot.w - 2; ++x) {
          const uint8_t* p = sheet->At(x, y);
          even += std::abs(p[0] - 128) < 6 && std::abs(p[1] - 128) < 6 && std::abs(p[2] - 128) < 6;
        }
      }
      // The stamp is drawn on the tile too: most of it, not all.
      if (even > (shot.w - 4) * (shot.h - 4) * 8 / 10) ++grey;
    }
    // The points at 11.25, 13.75 and 16.25 s; 18.75 s takes the keyframe at 20 s.
    EXPECT_GE(grey, 2) << r.err;
    EXPECT_LE(grey, 4) << r.err;
    ::unlink((dir + "/damaged_s.jpg").c_str());
  }
}

}  // namespace
}  // namespace quenvik::sheet::testing
