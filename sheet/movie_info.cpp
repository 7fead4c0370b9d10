/*
 * Fills a MovieInfo from an opened format context and its chosen video stream: size, codecs,
 * start, length, aspect, rotation, frame rate and the first audio stream. The length comes from
 * the stream, then the container, then size over bit rate. MeasureLength is called when the stream
 * states no length of its own or the container is ASF, and it may overwrite the duration and bit
 * rate.
 */
#include "sheet/movie_info.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/codec_desc.h>
#include <libavutil/display.h>
}

#include "sheet/av_compat.h"
#include "sheet/av_time.h"
#include "sheet/colour_fields.h"
#include "sheet/movie_length.h"
#include "sheet/tone_map.h"

namespace quenvik::sheet {

int64_t AverageBitRate(int64_t bytes, double seconds) {
  // Bits over seconds, e.g. 1,000,000 bytes over 8 s gives 1,000,000 bits a second.
  return ClampedTicks(static_cast<double>(bytes) * 8.0 / seconds, AVRational{1, 1});
}

std::string CodecName(AVCodecID id) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(id);
  return d ? d->name : "unknown";
}

MovieInfo DescribeMovie(AVFormatContext* fmt, AVStream* stream, int64_t file_size) {
  MovieInfo info;
  info.file_size = file_size;
  const AVCodecParameters* par = stream->codecpar;
  const double tb = av_q2d(stream->time_base);
  info.container = fmt->iformat->name ? fmt->iformat->name : "";
  info.width = par->width;
  info.height = par->height;
  info.video_codec = CodecName(par->codec_id);
  info.hdr = HdrTransferName(HdrTransferOf(ColourTagsOf(par).transfer));
  info.bit_rate = fmt->bit_rate;

  double container_start =
      fmt->start_time != AV_NOPTS_VALUE ? static_cast<double>(fmt->start_time) / AV_TIME_BASE : 0.0;
  info.start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * tb : container_start;
  // The earlier of the container's and the video's start, so a player's count starts before a late
  // video.
  info.origin = std::isfinite(container_start) ? std::min(container_start, info.start) : info.start;

  // The stream's own length first; the container's, measured from the video's start, next;
  // an estimate from size and bit rate last.
  const bool own_length = stream->duration != AV_NOPTS_VALUE && stream->duration > 0;
  if (own_length) {
    info.duration = stream->duration * tb;
  } else if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) {
    // The container's length runs from its own start: container at 0 s, video at 1.5 s, 100 s
    // stated gives 98.5 s.
    info.duration =
        static_cast<double>(fmt->duration) / AV_TIME_BASE - (info.start - container_start);
  } else if (fmt->bit_rate > 0) {
    info.duration = info.file_size * 8.0 / fmt->bit_rate;
  }
  // Negative, zero, NaN or infinite lengths all become 0, meaning unknown.
  if (!(info.duration > 0) || !std::isfinite(info.duration)) info.duration = 0;
  // ASF gives every stream the file's play time, whichever stream runs longest.
  const bool borrowed_length = info.container == "asf";
  if (!own_length || borrowed_length) MeasureLength(fmt, stream, container_start, info);

  AVRational sar = av_guess_sample_aspect_ratio(fmt, stream, nullptr);
  double sar_value = (sar.num > 0 && sar.den > 0) ? av_q2d(sar) : 1.0;
  // Ratios outside 0.1 to 10 are taken as square pixels.
  if (sar_value < 0.1 || sar_value > 10) sar_value = 1.0;
  info.display_aspect = par->width * sar_value / par->height;

  if (const int32_t* matrix = StreamDisplayMatrix(stream)) {
    const double ccw = av_display_rotation_get(matrix);
    if (std::isfinite(ccw)) {
      // The matrix gives counterclockwise degrees; negated they count clockwise turns: 90 gives
      // -1, which wraps to 3, and -90 gives 1.
      const long turns = std::lround(-ccw / 90.0);
      info.quarter_turns = static_cast<int>(((turns % 4) + 4) % 4);
    }
  }

  AVRational fr = av_guess_frame_rate(fmt, stream, nullptr);
  if (fr.num > 0 && fr.den > 0) info.fps = av_q2d(fr);

  // Only the first audio stream found is described.
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVCodecParameters* a = fmt->streams[i]->codecpar;
    if (a->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    info.audio_codec = CodecName(a->codec_id);
    info.audio_rate = a->sample_rate;
    info.audio_channels = a->ch_layout.nb_channels;
    break;
  }
  return info;
}

}  // namespace quenvik::sheet
