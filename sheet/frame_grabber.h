// Picks the frame for one shot: seek, decode, and pass over blank or featureless frames.
#pragma once

#include "sheet/frame_checks.h"
#include "sheet/image.h"
#include "sheet/movie_reader.h"
#include "sheet/shot_plan.h"
#include "sheet/shot_scaler.h"

#include <vector>

namespace quenvik::sheet {

struct GrabSettings {
  bool accurate = false;        // the frame on screen at the time point instead of a keyframe
  int edge_level = 12;          // 0 to 12
  double blank_fraction = 0.8;  // above 1: off
  int max_candidates = 5;       // frames tried per shot before the best one is taken
};

struct GrabbedShot {
  double time = 0;  // the frame's own time (NaN when the file gives none)
  bool checks_passed = true;
};

// Shots are asked for in time order; frames and keyframes already taken for one shot are
// not decoded again for the next.
class FrameGrabber {
 public:
  FrameGrabber(MovieReader& reader, const GrabSettings& settings);

  // Puts the shot for time point t (seconds), scaled to width x height, into out. next is
  // the following shot's time point (or the movie's end); later candidates are looked for
  // up to half way there. Throws MovieError when no frame can be decoded near t.
  GrabbedShot Grab(double t, double next, int width, int height, RgbImage& out);
  // In the default mode, plans which keyframe stands for each of the points (asked for in
  // this order by Grab afterwards) from the file's index, where it has one.
  void Plan(const std::vector<double>& points, double end);

 private:
  // Seeks to the keyframe at or before t and decodes it; nullptr when there is none.
  AVFrame* KeyframeBefore(double t, ReadBudget& budget);
  // Frames before this time would stand too close to the previous shot's.
  double FreeFrom(double t) const;
  // Where forward decoding for point t stops: t with -Z; in the default mode up to a quarter of the
  // points' spacing earlier, so that it costs no more frames than the spacing needs.
  double ForwardTarget(double t) const;
  // The keyframe at or before seek_to (t, or a keyframe after t that the index says may
  // stand for it).
  bool TryKeyframes(double t, double next, double seek_to, int width, int height, RgbImage& out,
                    GrabbedShot& shot);
  // The first keyframe after t that decodes, when it comes before next.
  bool TryKeyframeAfter(double t, double next, int width, int height, RgbImage& out,
                        GrabbedShot& shot);
  // Decodes forward to t. point: the time point the shot stands for (t or later), by which a
  // file that ends far short of it is found cut off.
  bool TryAccurate(double t, double limit, int width, int height, RgbImage& out, GrabbedShot& shot,
                   double point = -1);
  // Converts and scores a frame; keeps it in out when it beats the best so far.
  bool Consider(const AVFrame* f, int width, int height, RgbImage& out, GrabbedShot& shot);
  void ResetBest();
  // How far before its time point a frame may lie and still stand for it.
  double FarSlack() const;
  // How far after its time point the first frame after a seek may lie before the seek
  // counts as having gone too far.
  double Overshoot() const;
  // Decoding on from where the last forward pass stopped costs no more than seeking to the
  // keyframe before t and decoding from there.
  bool CanContinueTo(double t) const;
  // The next frame of a forward pass: the one decoded past the last point first.
  AVFrame* NextInOrder(ReadBudget& budget);
  void NoteKeyframe(const AVFrame* f, double ft);

  MovieReader& reader_;
  GrabSettings settings_;
  ShotScaler scaler_;
  RgbImage scratch_;
  FramePtr held_;     // the last frame at or before the time point, in a forward pass
  FramePtr pending_;  // a frame decoded past the last time point, not yet looked at
  FramePtr current_;  // what NextInOrder handed out from pending_
  double best_score_ = -1;
  double previous_time_;      // the time of the last shot's frame
  double previous_point_;     // and its time point
  bool in_sequence_ = false;  // the decoder stands where the last forward pass stopped
  double decoded_until_;      // the time of the last frame of that pass
  double last_key_;           // keyframes seen in forward passes, and their largest spacing
  double key_spacing_ = 0;
  std::vector<ShotChoice> plan_;  // per point, from Plan
  std::vector<double> planned_points_;
  size_t shots_taken_ = 0;
};

}  // namespace quenvik::sheet
