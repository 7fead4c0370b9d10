// Where the shots of a sheet are taken.
#pragma once

#include <vector>

namespace quenvik::sheet {

struct TimePlan {
  std::vector<double> points;    // seconds, in the video stream's own time, ascending
  bool offsets_ignored = false;  // the offsets left nothing: one shot in the middle instead
};

// start, duration: the video stream's time span in seconds.
// rows > 0: columns x rows points spread evenly between the offsets.
// rows == 0: every step seconds from the beginning offset; one point in the middle of the
// span when the span is shorter than one step. At most max_shots points (spread evenly
// instead when the step would give more).
TimePlan PlanTimePoints(double start, double duration, int columns, int rows, double step,
                        double begin_offset, double end_offset, int max_shots);

}  // namespace quenvik::sheet
