// Measuring a movie's length where its file does not state it (or states it wrongly).
#pragma once

#include "sheet/av_handles.h"
#include "sheet/movie_info.h"

namespace quenvik::sheet {

// The video stream's length from the timestamps of the file's last packets, for streams that
// state none: the container's length may be missing or belong to a longer stream.
// container_start: the container's start time, seconds. Sets info.duration (and the bit rate
// when the container states none) unless the file is cut off or the timestamps are damaged;
// leaves the file at the video's start when it read any of it.
void MeasureLength(AVFormatContext* fmt, const AVStream* stream, double container_start,
                   MovieInfo& info);

}  // namespace quenvik::sheet
