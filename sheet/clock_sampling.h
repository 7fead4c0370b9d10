// Sampling a file's clock, for files whose timestamps alone do not give the movie time.
#pragma once

#include <cstdint>
#include <optional>

#include "sheet/av_handles.h"
#include "sheet/clock_map.h"
#include "sheet/video_packets.h"

namespace quenvik::sheet {

// Transport and program streams: a clock that may start anywhere, wrap or jump, and no
// index, so seeking by time is a search over that clock.
bool UsesByteClock(const AVInputFormat* f);

// The map of such a file's clock, from the video stream's timestamps sampled at places
// spread over the file (and between them where it jumps) and its last packets. start: the
// video stream's start, seconds; fps: its frame rate (0 when unknown). None when fewer than
// two places give a timestamp, or when the map gives no length (the file is then rewound,
// as it is after a map).
std::optional<ClockMap> SampleClock(AVFormatContext* fmt, const AVStream* stream, int64_t file_size,
                                    double start, double fps);

// An intra-only file's rate of play per byte, measured at a few places.
struct ByteRate {
  int64_t data_start = 0;  // where the first video packet lies
  double seconds = 0;      // play time over the stretches measured
  double bytes = 0;        // and their bytes
};

// Measures the byte rate of a file that has no index, reading stretches of packets at a few
// places spread over it (frame sizes vary with the picture: a black opening is small). None
// when no stretch could be measured. Leaves the file at the video's start.
std::optional<ByteRate> MeasureByteRate(VideoPackets& packets, const AVStream* stream,
                                        int64_t file_size);

}  // namespace quenvik::sheet
