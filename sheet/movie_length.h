// Measuring a movie's length where its file does not state it (or states it wrongly).
#pragma once

#include "sheet/av_handles.h"
#include "sheet/movie_info.h"
#include "sheet/video_packets.h"

namespace quenvik::sheet {

// The video stream's length from the timestamps of the file's last packets, for streams that
// state none: the container's length may be missing or belong to a longer stream.
// container_start: the container's start time, seconds. Sets info.duration (and the bit rate
// when the container states none) unless the file is cut off or the timestamps are damaged;
// leaves the file at the video's start when it read any of it.
void MeasureLength(AVFormatContext* fmt, const AVStream* stream, double container_start,
                   MovieInfo& info);

// Whether the file is an intra-only AVI without its index: seeking by time reaches only what
// was read already, and the stated length is missing or wrong.
bool LacksIndex(const AVFormatContext* fmt, const AVStream* stream, const MovieInfo& info);

// Reads such a file through once without decoding: FFmpeg indexes every frame it reads, so
// seeking by time works afterwards, and the last frame gives info's length and bit rate.
// False, with info unchanged, when reading stopped before the file's end. Leaves the file
// at the video's start.
bool IndexByReading(VideoPackets& packets, const AVStream* stream, MovieInfo& info);

}  // namespace quenvik::sheet
