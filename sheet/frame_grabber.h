// Picks the frame for one shot: seek, decode, and pass over blank or featureless frames.
#pragma once

#include "frame_checks.h"
#include "image.h"
#include "movie_reader.h"
#include "shot_scaler.h"

namespace quenvik::sheet {

struct GrabSettings {
  bool accurate = false;        // decode forward to the exact time instead of the keyframe
  int edge_level = 12;          // 0 to 12
  double blank_fraction = 0.8;  // above 1: off
  int max_candidates = 5;       // frames tried per shot before the best one is taken
};

struct GrabbedShot {
  double time = 0;  // the frame's own time (NaN when the file gives none)
  bool checks_passed = true;
};

class FrameGrabber {
 public:
  FrameGrabber(MovieReader& reader, const GrabSettings& settings);

  // Puts the shot for time point t (seconds), scaled to width x height, into out. Later
  // candidates are looked for up to `limit` seconds. Throws MovieError when no frame can
  // be decoded near t.
  GrabbedShot Grab(double t, double limit, int width, int height, RgbImage& out);

 private:
  bool TryKeyframes(double t, double limit, int width, int height, RgbImage& out,
                    GrabbedShot& shot);
  bool TryAccurate(double t, double limit, int width, int height, RgbImage& out, GrabbedShot& shot);
  // Converts and scores a frame; keeps it in out when it beats the best so far.
  bool Consider(const AVFrame* f, int width, int height, RgbImage& out, GrabbedShot& shot);
  void ResetBest();
  // How far before its time point a frame may lie and still stand for it.
  double FarSlack() const;
  // How far after its time point the first frame after a seek may lie before the seek
  // counts as having gone too far.
  double Overshoot() const;

  MovieReader& reader_;
  GrabSettings settings_;
  ShotScaler scaler_;
  RgbImage scratch_;
  FramePtr held_;  // the last frame before the time point, in accurate mode
  double best_score_ = -1;
  double previous_time_;
};

}  // namespace quenvik::sheet
