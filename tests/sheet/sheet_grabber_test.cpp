// FrameGrabber's choices on scripted movies: which frame stands for each shot, and what it
// costs in seeks and decoded frames.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scripted_frame_source.h"
#include "sheet/frame_grabber.h"
#include "sheet/movie_error.h"

namespace quenvik::sheet {
namespace {

using testing::FrameScript;
using testing::ScriptedFrameSource;

constexpr int kShotWidth = 64;
constexpr int kShotHeight = 48;

struct Point {
  double point;
  double next;
};

struct GrabCase {
  std::string name;
  FrameScript script;
  bool accurate;
  std::vector<Point> points;
  std::vector<double> times;  // the frame taken for each point
  int seeks = -1;             // -1: not checked
  int decoded = -1;
  bool checks_passed = true;  // of the last shot
};

void PrintTo(const GrabCase& c, std::ostream* os) { *os << c.name; }

// As the sheet maker does: the whole sheet planned, then the shots in order.
std::vector<GrabbedShot> GrabAll(ScriptedFrameSource& source, bool accurate,
                                 const std::vector<Point>& points) {
  GrabSettings settings;
  settings.accurate = accurate;
  FrameGrabber grabber(source, settings);
  std::vector<double> times;
  for (const Point& p : points) times.push_back(p.point);
  grabber.Plan(times, source.Info().duration);
  std::vector<GrabbedShot> shots;
  RgbImage picture;
  for (const Point& p : points) {
    shots.push_back(grabber.Grab({p.point, p.next, kShotWidth, kShotHeight}, picture));
    EXPECT_EQ(picture.Width(), kShotWidth);
  }
  return shots;
}

class SheetGrabberChoices : public ::testing::TestWithParam<GrabCase> {};

TEST_P(SheetGrabberChoices, FrameTakenAndItsCost) {
  const GrabCase& c = GetParam();
  ScriptedFrameSource source(c.script);
  const std::vector<GrabbedShot> shots = GrabAll(source, c.accurate, c.points);
  ASSERT_EQ(shots.size(), c.times.size());
  for (size_t i = 0; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i].time, c.times[i], 1e-9) << "shot " << i + 1;
  EXPECT_EQ(shots.back().checks_passed, c.checks_passed);
  if (c.seeks >= 0) {
    EXPECT_EQ(source.Seeks(), c.seeks);
  }
  if (c.decoded >= 0) {
    EXPECT_EQ(source.Decoded(), c.decoded);
  }
}

FrameScript Script(double duration, double keyframe_every) {
  FrameScript s;
  s.duration = duration;
  s.keyframe_every = keyframe_every;
  return s;
}

FrameScript Indexed(FrameScript s) {
  s.indexed = true;
  return s;
}

FrameScript SeeksPast(FrameScript s) {
  s.seeks_past = true;
  return s;
}

FrameScript Blank(FrameScript s, double from, double to) {
  s.blank.push_back({from, to});
  return s;
}

FrameScript EndsAt(FrameScript s, double end) {
  s.frames_until = end;
  return s;
}

constexpr bool kZ = true;  // -Z: the frame on screen at the point
constexpr bool kKey = false;

// 25 frames a second: a frame every 0.04 s. A keyframe farther than 5 % of the movie (at
// least 2 s) before its point no longer stands for it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Scripted, SheetGrabberChoices, ::testing::Values(
    // One decoded keyframe per shot. Without an index each shot's keyframe time is read from
    // its packet first: two seeks per shot instead of one (after the plan's look at the start).
    GrabCase{"KeyframeBeforeEachPoint", Script(60, 10), kKey,
             {{11, 31}, {31, 51}, {51, 60}}, {10, 30, 50}, 7, 3},
    GrabCase{"KeyframeBeforeEachPointFromTheIndex", Indexed(Script(60, 10)), kKey,
             {{11, 31}, {31, 51}, {51, 60}}, {10, 30, 50}, 4, 3},
    // The keyframe before 19 is the first shot's; the one after it, at 20, is nearer to 19
    // than to the next point and stands for it.
    GrabCase{"SharedKeyframeNextOneNear", Script(200, 10), kKey,
             {{10.5, 19}, {19, 27.5}}, {10, 20}, -1, 2},
    // The one after it is far: decoding forward from the shared keyframe, stopping a quarter
    // of the points' spacing before the point.
    GrabCase{"SharedKeyframeNextOneFar", Script(200, 10), kKey,
             {{10.5, 13}, {13, 15.5}}, {10, 12.36}},
    // A keyframe 15 s before its point (more than 5 % of the movie) does not stand for it.
    GrabCase{"KeyframeFarBeforeDecodesForward", Script(60, 20), kKey, {{15, 30}}, {15}},
    // Forward decoding goes on from where the last pass stopped: one seek in all.
    GrabCase{"AccurateGoesOnWithoutSeeking", Script(60, 10), kZ,
             {{11, 11.5}, {11.5, 12}, {12, 13}}, {11, 11.48, 12}, 1, 51},
    // Seeks that land on the keyframe after the point: ever further back until decoding
    // starts before it (1, 4, then 16 s back, before the start).
    GrabCase{"SeekPastThePointGoesBack", SeeksPast(Script(60, 10)), kKey, {{15, 25}}, {15}, 6},
    GrabCase{"SeekPastThePointGoesBackAccurate", SeeksPast(Script(60, 10)), kZ,
             {{15, 25}}, {15}, 4},
    // Blank frames are passed over for candidates spread up to half way to the next point
    // (every second here); where all are blank, the first is the best there is.
    GrabCase{"BlankFramesPassedOver", Blank(Script(60, 10), 10, 12), kZ, {{10, 20}}, {12}},
    GrabCase{"AllCandidatesBlankTakesTheFirst", Blank(Script(60, 10), 10, 20), kZ,
             {{10, 20}}, {10}, -1, -1, false},
    // The frames stop just short of the point (a length slightly off): the last one.
    GrabCase{"EndsJustShortOfThePoint", EndsAt(Script(60, 10), 59), kZ, {{59.5, 60}}, {58.96}}),
    [](const ::testing::TestParamInfo<GrabCase>& info) { return info.param.name; });
// clang-format on

// Far short of the point the movie is cut off, unless reading stopped well before the
// file's end: then the data is damaged there.
TEST(SheetGrabberOutOfFrames, FarShortOfThePointIsCutOffOrDamaged) {
  for (const bool damaged : {false, true}) {
    FrameScript script = EndsAt(Script(60, 10), 30);
    if (damaged) script.read_share_at_end = 0.5;
    for (const bool accurate : {false, true}) {
      SCOPED_TRACE(std::string(damaged ? "damaged" : "cut off") + (accurate ? ", -Z" : ""));
      ScriptedFrameSource source(script);
      try {
        GrabAll(source, accurate, {{45, 60}});
        ADD_FAILURE() << "a shot past the frames' end";
      } catch (const MovieCutOff& e) {
        EXPECT_FALSE(damaged) << e.what();
        EXPECT_NEAR(e.FoundEnd(), 29.96, 1e-9);
      } catch (const MovieError& e) {
        EXPECT_TRUE(damaged) << e.what();
        EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace quenvik::sheet
