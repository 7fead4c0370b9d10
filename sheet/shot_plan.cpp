#include "sheet/shot_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quenvik::sheet {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Costs in keyframe decodes: a frame decoded on the way to a point costs about this much of
// a keyframe (the frames nobody refers to are skipped).
constexpr double kFrameCost = 0.25;
// Standing a whole spacing away from its point costs a shot this much.
constexpr double kDistanceCost = 2.0;
// A keyframe after its point is taken only where the one before does not fit.
constexpr double kAfterCost = 1.0;

struct Option {
  ShotChoice choice;
  double time = 0;  // the shot's time
  double own_cost = 0;
};

}  // namespace

std::vector<ShotChoice> PlanShots(const ShotPlanInput& in) {
  const size_t n = in.points.size();
  if (n == 0 || in.keyframes.empty() || !(in.fps > 0)) return {};
  const double frame = 1 / in.fps;
  std::vector<std::vector<Option>> options(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = in.points[i];
    const double next = i + 1 < n ? in.points[i + 1] : std::max(in.end, t);
    const double spacing = i > 0 ? t - in.points[i - 1] : next - t;
    const double limit = std::max((t + next) / 2, t + 1.5 * frame);
    const double scale = spacing > 0 ? spacing : 1;
    const auto after = std::upper_bound(in.keyframes.begin(), in.keyframes.end(), t + 1e-9);
    if (after != in.keyframes.begin()) {
      const double before = *(after - 1);
      // Forward decoding stops at the first frame that keeps its distance from the previous
      // shot (placed below, once that shot is known): the distance is a floor, not a target.
      // It goes on, though, to where a keyframe would still stand for the point.
      const double target = i > 0 ? std::max(before, t - in.far_slack) : t;
      options[i].push_back(
          {{true, before},
           target,
           1 + (target - before) * in.fps * kFrameCost + kDistanceCost * (t - target) / scale});
    }
    for (auto k = std::lower_bound(in.keyframes.begin(), in.keyframes.end(), t - in.far_slack);
         k != in.keyframes.end() && *k < limit; ++k) {
      options[i].push_back(
          {{false, *k},
           *k,
           1 + kDistanceCost * std::fabs(*k - t) / scale + (*k > t + 1e-9 ? kAfterCost : 0)});
    }
    if (options[i].empty()) return {};
  }
  // Cheapest plan by dynamic programming over the points, each option's best predecessor kept.
  std::vector<std::vector<double>> best(n);
  std::vector<std::vector<int>> from(n);
  for (size_t i = 0; i < n; ++i) {
    best[i].assign(options[i].size(), kNever);
    from[i].assign(options[i].size(), -1);
    for (size_t j = 0; j < options[i].size(); ++j) {
      Option& o = options[i][j];
      if (i == 0) {
        best[i][j] = o.own_cost;
        continue;
      }
      const double t = in.points[i];
      const double gap = (t - in.points[i - 1]) / 4;
      double chosen_time = o.time;
      for (size_t p = 0; p < options[i - 1].size(); ++p) {
        const Option& q = options[i - 1][p];
        if (!(best[i - 1][p] < kNever)) continue;
        double time = o.time;
        double cost = o.own_cost;
        if (o.choice.forward) {
          const double scale = t - in.points[i - 1] > 0 ? t - in.points[i - 1] : 1;
          // Forward decoding goes on from the last forward pass when that has passed the
          // keyframe this one would start from: only the frames in between are decoded, and
          // the frames up to a quarter spacing before the point are decoded on the way to
          // the later points anyway, so the shot stands there rather than just after the
          // previous one. A pass of its own stops at the first frame the distance allows.
          const bool goes_on = q.choice.forward && o.choice.keyframe <= q.time;
          const double earliest = goes_on ? std::max(o.time, t - gap) : o.time;
          time = std::min(t, std::max(earliest, q.time + gap));
          const double distance = kDistanceCost * (t - time) / scale;
          cost = 1 + (time - o.choice.keyframe) * in.fps * kFrameCost + distance;
          if (goes_on) cost = (time - q.time) * in.fps * kFrameCost + distance;
        }
        if (time - q.time < gap - 1e-9) continue;
        if (best[i - 1][p] + cost < best[i][j]) {
          best[i][j] = best[i - 1][p] + cost;
          from[i][j] = static_cast<int>(p);
          chosen_time = time;
        }
      }
      o.time = chosen_time;
    }
  }
  const auto last = std::min_element(best[n - 1].begin(), best[n - 1].end());
  if (!(*last < kNever)) return {};
  std::vector<ShotChoice> plan(n);
  int j = static_cast<int>(last - best[n - 1].begin());
  for (size_t i = n; i-- > 0;) {
    plan[i] = options[i][j].choice;
    plan[i].time = options[i][j].time;
    // Forward decoding that stops at its keyframe is that keyframe.
    if (plan[i].forward && plan[i].time <= plan[i].keyframe + 1e-9) plan[i].forward = false;
    j = from[i][j];
  }
  return plan;
}

}  // namespace quenvik::sheet
