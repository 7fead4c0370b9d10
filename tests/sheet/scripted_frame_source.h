// A FrameSource that serves a scripted movie: frames at a fixed rate, keyframes at a fixed
// spacing, blank stretches, and seeks, index and ending as a file would give them. Frames
// are small real AVFrames (a checkerboard, or one grey where blank), so FrameGrabber's
// checks run on them as on a movie's.
#pragma once

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "sheet/frame_source.h"

namespace quenvik::sheet::testing {

struct FrameScript {
  double fps = 25;
  double duration = 60;        // the stated length, seconds
  double frames_until = -1;    // the frames stop here (a file cut off); below 0: at duration
  double keyframe_every = 10;  // seconds, from 0
  std::vector<std::pair<double, double>> blank;  // [from, to) stretches of blank frames
  bool indexed = false;                          // the file has an index of its keyframes
  // Seeks land on the first keyframe at or after the time instead of the one before it,
  // as files that seek by searching timestamps can.
  bool seeks_past = false;
  double read_share_at_end = 1;  // what ReadShare says when the frames run out
};

class ScriptedFrameSource : public FrameSource {
 public:
  explicit ScriptedFrameSource(const FrameScript& script);

  const MovieInfo& Info() const override { return info_; }
  double ReadShare() const override;
  bool Seek(double t) override;
  AVFrame* NextKeyframe(ReadBudget& budget, double after) override;
  double NextKeyTime(ReadBudget& budget, double after) override;
  bool SeeksByBytes() const override { return false; }
  int64_t KeyPositionBefore(double, ReadBudget&) override { return -1; }
  bool SeekToPosition(int64_t) override { return false; }
  AVFrame* NextFrame(ReadBudget& budget) override;
  // Every frame is handed out: all of them are ones later frames may need.
  void SkipBefore(double) override {}
  double IndexedKeyframe(double t, bool after = false) const override;
  std::vector<double> IndexedKeyframes() const override;
  double KeyDelay() const override { return 0; }
  double FrameTime(const AVFrame* f) const override;
  void SetDeadline(std::chrono::steady_clock::time_point) override {}
  bool FileEnded() const override { return ended_; }

  int Seeks() const { return seeks_; }
  int Decoded() const { return decoded_; }

 private:
  struct Frame {
    int64_t ms;
    bool key;
    bool blank;
  };
  // The next frame's place in the file, counting a packet off the budget; false at the end
  // (ended_ set) or when the budget is spent.
  bool Read(ReadBudget& budget);
  AVFrame* Decode(const Frame& f);

  FrameScript script_;
  MovieInfo info_;
  std::vector<Frame> frames_;
  std::vector<double> keys_;
  size_t pos_ = 0;
  bool ended_ = false;
  FramePtr detailed_, blank_, out_;
  int seeks_ = 0;
  int decoded_ = 0;
};

}  // namespace quenvik::sheet::testing
