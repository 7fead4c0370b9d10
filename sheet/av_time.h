// Stream timestamps and seconds: the conversions every reading path shares.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
#include <libavutil/rational.h>
}

namespace quenvik::sheet {

// Seconds to an integer count of time-base units, clamped first: damaged timestamps and
// lengths give any value, and a cast out of range is undefined.
inline int64_t ClampedTicks(double seconds, AVRational tb) {
  const double ticks = std::floor(seconds / av_q2d(tb));
  constexpr double kLimit = 4.0e18;
  if (std::isnan(ticks)) return 0;
  return static_cast<int64_t>(std::clamp(ticks, -kLimit, kLimit));
}

// A packet's presentation time, or its decoding time where it has none.
inline int64_t PacketStamp(const AVPacket* p) { return p->pts != AV_NOPTS_VALUE ? p->pts : p->dts; }

}  // namespace quenvik::sheet
