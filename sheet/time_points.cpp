/*
 * Turns a stream's time span into shot times. The offsets trim the span first. A grid request
 * spreads columns times rows points across it, and a step request walks forward from the trimmed
 * start, falling back to Spread when the walk would exceed max_shots.
 */
#include "sheet/time_points.h"

#include <algorithm>
#include <cmath>

namespace quenvik::sheet {
namespace {

std::vector<double> Spread(double a, double b, int n) {
  std::vector<double> out;
  out.reserve(n);
  const double span = b - a;
  // Centred in equal slices: never the very first or last frame, which are often black.
  for (int i = 0; i < n; ++i) out.push_back(a + span * (i + 0.5) / n);
  return out;
}

}  // namespace

TimePlan PlanTimePoints(double start, double duration, int columns, int rows, double step,
                        double begin_offset, double end_offset, int max_shots) {
  TimePlan plan;
  duration = std::max(0.0, duration);
  double a = start + begin_offset;
  double b = start + duration - end_offset;
  // The negated test also catches NaN bounds; e.g. start 0, duration 10 and offsets 6 and 6 give
  // a=6, b=4, so one shot lands at 5 with offsets_ignored set.
  if (!(b > a)) {
    plan.offsets_ignored = begin_offset > 0 || end_offset > 0;
    plan.points.push_back(start + duration / 2);
    return plan;
  }
  max_shots = std::max(1, max_shots);
  if (rows > 0) {
    const long n = std::min<long>(static_cast<long>(columns) * rows, max_shots);
    plan.points = Spread(a, b, static_cast<int>(n));
    return plan;
  }
  const double span = b - a;
  if (span < step) {
    plan.points.push_back(a + span / 2);
    return plan;
  }
  // Counts steps rounding up: span 10 with step 3 gives floor 3 plus 1 for the remainder, so times
  // a, a+3, a+6 and a+9.
  const double count = std::floor(span / step) + (std::fmod(span, step) > 0 ? 1 : 0);
  if (count > max_shots) {
    plan.points = Spread(a, b, max_shots);
    return plan;
  }
  for (int k = 0; k < static_cast<int>(count); ++k) {
    const double t = a + k * step;
    if (t < b) plan.points.push_back(t);
  }
  return plan;
}

}  // namespace quenvik::sheet
