// Picks the frame for one shot: seek, decode, and pass over blank or featureless frames.
#pragma once

#include "sheet/frame_checks.h"
#include "sheet/frame_source.h"
#include "sheet/image.h"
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

// One shot to take: its time point and size.
struct ShotRequest {
  double point = 0;  // seconds, stream time
  // The following shot's time point (or the movie's end): later candidates are looked for
  // up to half way there, and where all of them are blank, keyframes up to it.
  double next = 0;
  int width = 0;  // the shot's size once scaled
  int height = 0;
  double Limit() const { return (point + next) / 2; }
};

// Shots are asked for in time order; frames and keyframes already taken for one shot are
// not decoded again for the next.
class FrameGrabber {
 public:
  FrameGrabber(FrameSource& reader, const GrabSettings& settings);

  // Puts the shot into out. Throws MovieError when no frame can be decoded near its point.
  GrabbedShot Grab(const ShotRequest& shot, RgbImage& out);
  // In the default mode, plans which keyframe stands for each of the points (asked for in
  // this order by Grab afterwards) from the file's index, where it has one.
  void Plan(const std::vector<double>& points, double end);

 private:
  // How a forward decoding pass ended.
  enum class PassEnd {
    kFound,             // a frame passed the checks
    kOvershot,          // the seek went past the point: its first frame lies after it
    kEndedBeforePoint,  // the frames ran out (stream end or budget) before the point
    kPastLimit,         // the next candidate lies past the limit: it is kept for the next shot
    kOutOfCandidates,   // as many candidates as allowed were tried, or the frames ran out
  };
  // What follows a pass that found no frame passing the checks.
  enum class Retry { kNone, kFurtherBack, kAtPoint };

  // Seeks to the keyframe at or before t and decodes it; nullptr when there is none.
  AVFrame* KeyframeBefore(double t, ReadBudget& budget);
  // Frames before this time would stand too close to the previous shot's.
  double FreeFrom(double t) const;
  // Where forward decoding for point t stops: t with -Z; in the default mode up to a quarter of the
  // points' spacing earlier, so that it costs no more frames than the spacing needs.
  double ForwardTarget(double t) const;
  // Without a plan, in the default mode: whether a keyframe may stand for the shot, and
  // which (seek_to: its point, or a keyframe after it that the packets say may stand for it).
  bool KeyframeStandsFor(const ShotRequest& r, double& seek_to);
  // The keyframe at or before seek_to (the point, or a keyframe after it that may stand for
  // it).
  bool TryKeyframes(const ShotRequest& r, double seek_to);
  // The first keyframe after the point that decodes, when it comes before the next point.
  bool TryKeyframeAfter(const ShotRequest& r);
  // Every frame tried up to the limit was blank: keyframes after it, up to the next point,
  // are looked at for a picture before the best blank frame is settled for.
  void LookFurther(const ShotRequest& r);
  // Decodes forward to t (the point or a little earlier), seeking further back where a seek
  // went past it. A file that ends far short of the point is found cut off.
  bool TryAccurate(const ShotRequest& r, double t);
  // Seeks for a forward pass to t: to from, or where byte seeks are concerned (to_key_position)
  // to the keyframe before t found by reading packets.
  void SeekForPass(double t, double from, bool to_key_position);
  // Decodes on from where the decoder stands: the frame on screen at t, then later candidates
  // up to the limit. may_overshoot: a first frame past t ends the pass.
  PassEnd ForwardPass(const ShotRequest& r, double t, bool may_overshoot);
  // went_back: the pass followed a seek that could have gone further back; landed_at_end: it
  // decoded nothing, at the file's end; at_point: it was the last pass, seeking to t itself.
  static Retry RetryAfter(PassEnd end, bool went_back, bool landed_at_end, bool overshot_before,
                          bool at_point);
  // The stream ended before the point: the last frame before it, or MovieCutOff (MovieError
  // for damaged data) when that lies far short of the point.
  void TakeLastBefore(const ShotRequest& r, double point);
  // Converts and scores a frame; keeps it as best_ when it beats the best so far (with
  // pictures_only, only when it is not blank).
  bool Consider(const AVFrame* f, const ShotRequest& r, bool pictures_only = false);
  void ResetBest();
  // How far before its time point a frame may lie and still stand for it.
  double FarSlack() const;
  // How far after its time point the first frame after a seek may lie before the seek
  // counts as having gone too far.
  double Overshoot() const;
  // After a seek: no frame passed, none held.
  void ForgetHeld();
  // Frames from this time on may be the movie's last ones.
  double NearEnd() const;
  // In the default mode, when the frame after the one at ft is due, as the movie's frame
  // rate says; NaN in the accurate mode (which goes by the frames alone) and near the end.
  double SuccessorDue(double ft) const;
  // Where forward decoding towards t may start to skip the frames no other frame refers to.
  double SkipTo(double t, double margin) const;
  // Whether held_, the frame on screen at t, may stand for the point t in a forward pass.
  bool HeldMayStand(double t) const;
  // Decoding on from where the last forward pass stopped costs no more than seeking to the
  // keyframe before t and decoding from there.
  bool CanContinueTo(double t) const;
  // The next frame of a forward pass: the one decoded past the last point first.
  AVFrame* NextInOrder(ReadBudget& budget);
  void NoteKeyframe(const AVFrame* f, double ft);

  FrameSource& reader_;
  GrabSettings settings_;
  ShotScaler scaler_;
  RgbImage scratch_;
  RgbImage best_;  // the best candidate of the shot so far, and what is known of it
  GrabbedShot best_shot_;
  RgbImage last_shot_;  // the last shot handed out, and what is known of it
  GrabbedShot last_grabbed_;
  FramePtr held_;              // the last frame at or before the time point, in a forward pass
  double held_time_;           // its time (held_ may be left empty where it cannot be used)
  bool passed_frame_ = false;  // a frame at or before the point was passed since the seek
  FramePtr pending_;           // a frame decoded past the last time point, not yet looked at
  FramePtr current_;           // what NextInOrder handed out from pending_
  double best_score_ = -1;     // below kPictureScore: the best is blank
  double previous_time_;       // the time of the last shot's frame
  double previous_point_;      // and its time point
  bool in_sequence_ = false;   // the decoder stands where the last forward pass stopped
  double decoded_until_;       // the time of the last frame of that pass
  double last_key_;            // keyframes seen in forward passes, and their largest spacing
  double key_spacing_ = 0;
  std::vector<ShotChoice> plan_;  // per point, from Plan
  std::vector<double> planned_points_;
  size_t shots_taken_ = 0;
};

}  // namespace quenvik::sheet
