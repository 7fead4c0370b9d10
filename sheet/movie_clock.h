// The movie time of the video stream's packets and frames.
//
// Most files' timestamps are movie times already. Transport and program streams go through
// a map of their clock (which may start anywhere, wrap or jump), and intra-only AVIs without
// an index through their byte rate: after a seek their timestamps only count on from
// wherever reading began, so times there are anchored at the first packet read.
#pragma once

#include <cstdint>
#include <optional>

#include "sheet/clock_map.h"

extern "C" {
#include <libavutil/rational.h>
}

namespace quenvik::sheet {

class MovieClock {
 public:
  explicit MovieClock(AVRational time_base);

  // Times from now on through the map of the file's clock.
  void UseMap(ClockMap map);
  // Times from now on by byte position: a packet at pos after a seek is at
  // (pos - data_start) x seconds_per_byte, on the grid of fps frames a second (fps 0: none).
  // map: the same as a ClockMap, for seeking.
  void UseByteRate(ClockMap map, int64_t data_start, double seconds_per_byte, double fps);
  // The map of the file's clock (either kind); none when timestamps are movie times.
  const std::optional<ClockMap>& Map() const { return map_; }

  // A seek: times by byte rate are anchored again at the next packet.
  void AfterSeek() { anchor_time_.reset(); }
  // The movie time, seconds, of a packet at byte position pos with timestamp stamp (in
  // time-base units); NaN without a timestamp. Anchors times by byte rate.
  double PacketTime(int64_t pos, int64_t stamp);
  // The same for a frame decoded from a packet at pos.
  double FrameTime(int64_t pos, int64_t stamp) const;

 private:
  double tick_;  // seconds per time-base unit
  std::optional<ClockMap> map_;
  bool by_bytes_ = false;
  int64_t data_start_ = 0;
  double seconds_per_byte_ = 0;
  double fps_ = 0;
  std::optional<double> anchor_time_;  // the first packet after a seek: its movie time
  double anchor_stamp_ = 0;            // and its timestamp, seconds
};

}  // namespace quenvik::sheet
