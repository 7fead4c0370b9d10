// Movie time of a file whose clock may jump, from timestamps sampled at byte positions.
//
// Transport and program streams carry a clock that may start anywhere, wrap, or jump where
// recordings were glued together; seeking in them by time is a search over that clock.
// Sampled at positions spread over the file, the clock gives a map between byte positions
// and the time a player shows (counted from the movie's start): stretches where the clock
// runs on count with their own timestamps; across a jump the time is the bytes' share at
// the movie's usual byte rate.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quenvik::sheet {

struct ClockSample {
  int64_t pos = 0;  // byte position of a packet
  double time = 0;  // its timestamp, seconds
};

class ClockMap {
 public:
  // The first packet with a timestamp at or after a byte position, if any.
  using Sampler = std::function<std::optional<ClockSample>(int64_t pos)>;

  // samples: ascending positions, the first at the file's start, the last the file's last
  // packet; end_time: where that packet's frame ends; file_size: bytes. With sample_at,
  // each jump is narrowed down to a few ten kilobytes by sampling in between.
  ClockMap(std::vector<ClockSample> samples, double end_time, int64_t file_size,
           const Sampler& sample_at = {});

  // The movie time of a packet or frame at pos with timestamp t.
  double MovieTime(int64_t pos, double t) const;
  // The byte position where the movie time m lies.
  int64_t PositionOf(double m) const;
  double Duration() const { return duration_; }
  // The clock jumps somewhere (the timestamps alone do not tell the movie time).
  bool Jumps() const { return jumps_; }

 private:
  bool Continuous(double from, double to, int64_t bytes) const;
  bool Continuous(const ClockSample& a, const ClockSample& b) const {
    return Continuous(a.time, b.time, b.pos - a.pos);
  }
  void NarrowJumps(const Sampler& sample_at);

  std::vector<ClockSample> samples_;
  std::vector<double> movie_;  // the movie time at each sample
  int64_t file_size_;
  double seconds_per_byte_ = 0;
  double duration_ = 0;
  bool jumps_ = false;
};

}  // namespace quenvik::sheet
