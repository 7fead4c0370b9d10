// Which keyframe stands for each time point in the default mode, planned over the whole
// sheet: each keyframe for at most one point, neighbouring shots at least a quarter of the
// points' spacing apart, and forward decoding where no keyframe fits, chosen where it is
// cheapest.
#pragma once

#include <vector>

namespace quenvik::sheet {

struct ShotChoice {
  bool forward = false;  // decode forward to the point from the keyframe before it
  double keyframe = 0;   // the keyframe taken (forward: where decoding starts)
  double time = 0;       // the shot's time: the keyframe's, or where forward decoding stops
};

struct ShotPlanInput {
  std::vector<double> points;     // ascending
  double end = 0;                 // the movie's end
  std::vector<double> keyframes;  // ascending keyframe times
  double fps = 25;
  double far_slack = 2;  // a keyframe this far before its point no longer stands for it
};

// One choice per point; empty when the keyframes do not allow a plan (none before the first
// point, say): the shots are then found one by one.
std::vector<ShotChoice> PlanShots(const ShotPlanInput& in);

}  // namespace quenvik::sheet
