// What the sheet tool knows about a movie: its container, video stream, length and sound.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/av_handles.h"

namespace quenvik::sheet {

struct MovieInfo {
  std::string container;
  int64_t file_size = 0;
  double start = 0;     // video stream start, seconds
  double duration = 0;  // video stream length, seconds (0 when unknown)
  // Where a player's position counts from (stream time, seconds): the movie's start, the
  // earliest of its streams; video may start later (after a title sound, say).
  double origin = 0;
  // The length a player shows: from the movie's start to the video's end.
  double Length() const { return start + duration - origin; }
  int width = 0;  // coded size
  int height = 0;
  double display_aspect = 1;  // width / height as shown, before rotation
  int quarter_turns = 0;      // clockwise turns needed to show the picture upright
  double fps = 0;
  std::string video_codec;
  std::string hdr;          // "HDR10", "HLG"; empty for SDR
  std::string audio_codec;  // empty: no audio
  int audio_rate = 0;
  int audio_channels = 0;
  int64_t bit_rate = 0;
};

// Describes the movie and its video stream, a file of file_size bytes. Where the stream
// states no length of its own (or the file gives every stream the same), the length is
// measured from the file's last packets (see MeasureLength).
MovieInfo DescribeMovie(AVFormatContext* fmt, AVStream* stream, int64_t file_size);

// The bit rate of a file of `bytes` that plays for `seconds`, bits per second.
int64_t AverageBitRate(int64_t bytes, double seconds);

// The codec's short name as FFmpeg gives it ("h264"), "unknown" for one it does not know.
std::string CodecName(AVCodecID id);

}  // namespace quenvik::sheet
