/*
 * Turns video packet and frame timestamps into movie time in seconds, in one of three modes:
 * timestamps times the time-base tick, a lookup through a ClockMap, or an anchor set by byte
 * position. UseMap or UseByteRate picks the mode. In the byte-rate mode, PacketTime must see the
 * first packet after a seek before FrameTime gives anchored times; until then it returns plain
 * stream time.
 */
#include "sheet/movie_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

extern "C" {
#include <libavutil/avutil.h>
}

namespace quenvik::sheet {

MovieClock::MovieClock(AVRational time_base) : tick_(av_q2d(time_base)) {}

void MovieClock::UseMap(ClockMap map) {
  map_.emplace(std::move(map));
  by_bytes_ = false;
}

void MovieClock::UseByteRate(ClockMap map, int64_t data_start, double seconds_per_byte,
                             double fps) {
  map_.emplace(std::move(map));
  by_bytes_ = true;
  data_start_ = data_start;
  seconds_per_byte_ = seconds_per_byte;
  fps_ = fps;
}

double MovieClock::PacketTime(int64_t pos, int64_t stamp) {
  if (by_bytes_ && !anchor_time_ && stamp != AV_NOPTS_VALUE) {
    // The first packet after a seek: its time from its place in the file, on the frame grid.
    double m = static_cast<double>(std::max<int64_t>(0, pos - data_start_)) * seconds_per_byte_;
    // E.g. 1,000,000 bytes past data_start at 1e-5 s a byte gives 10.0 s; at 25 fps, 10.013 s
    // rounds to 250 frames, which is 10.0 s.
    if (fps_ > 0) m = std::round(m * fps_) / fps_;
    anchor_time_ = m;
    anchor_stamp_ = static_cast<double>(stamp) * tick_;
  }
  return FrameTime(pos, stamp);
}

double MovieClock::FrameTime(int64_t pos, int64_t stamp) const {
  if (stamp == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  const double t = static_cast<double>(stamp) * tick_;
  // Later frames count on from the anchor: anchor 10.0 s, anchor stamp 3.2 s, frame stamp 3.4 s
  // gives 10.2 s.
  if (by_bytes_) return anchor_time_ ? *anchor_time_ + (t - anchor_stamp_) : t;
  return map_ ? map_->MovieTime(pos, t) : t;
}

}  // namespace quenvik::sheet
