#include "sheet/movie_length.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "sheet/av_time.h"
#include "sheet/counting_file.h"
#include "sheet/movie_error.h"
#include "sheet/movie_open.h"
#include "sheet/video_packets.h"

namespace quenvik::sheet {

void MeasureLength(AVFormatContext* fmt, const AVStream* stream, double container_start,
                   MovieInfo& info) {
  if (!fmt->pb || !(fmt->pb->seekable & AVIO_SEEKABLE_NORMAL) ||
      (fmt->iformat->flags & AVFMT_NO_BYTE_SEEK)) {
    return;
  }
  const PacketPtr packet(av_packet_alloc());
  if (!packet) throw MovieError("out of memory");
  constexpr int64_t kFirstWindow = int64_t{1} << 20;
  constexpr int64_t kLastWindow = int64_t{64} << 20;
  constexpr int kMaxPackets = 200000;
  // Every stream's packets count for where the file's content ends.
  std::vector<AVDiscard> discard(fmt->nb_streams);
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    discard[i] = fmt->streams[i]->discard;
    fmt->streams[i]->discard = AVDISCARD_DEFAULT;
  }
  // Matroska goes back to its last good position when a byte seek lands inside a cluster:
  // it is sent to its last keyframe by time instead, once.
  const bool by_time = info.container.starts_with("matroska");
  double video_end = -std::numeric_limits<double>::infinity();
  double content_end = video_end;
  bool stopped_short = false;  // more data follows what was read
  for (int64_t window = kFirstWindow;; window *= 4) {
    const int64_t from = std::max<int64_t>(0, info.file_size - window);
    const int64_t byte_limit = by_time ? 2 * kLastWindow : 2 * window;
    if (by_time) {
      if (av_seek_frame(fmt, stream->index, int64_t{1} << 60, AVSEEK_FLAG_BACKWARD) < 0) break;
    } else if (av_seek_frame(fmt, -1, from, AVSEEK_FLAG_BYTE) < 0) {
      break;
    }
    int64_t bytes = 0;
    stopped_short = true;
    for (int n = 0; n < kMaxPackets && bytes <= byte_limit; ++n) {
      if (ReadCountedPacket(fmt, packet.get()) < 0) {
        stopped_short = false;
        break;
      }
      PacketUnref release(packet.get());
      bytes += packet->size;
      const int64_t ts = PacketStamp(packet.get());
      if (ts == AV_NOPTS_VALUE) continue;
      const AVStream* s = fmt->streams[packet->stream_index];
      // In floating point: damaged data can hold timestamps near the integer limits.
      const double end =
          (static_cast<double>(ts) + std::max<int64_t>(0, packet->duration)) * av_q2d(s->time_base);
      if (!std::isfinite(end)) continue;
      content_end = std::max(content_end, end);
      if (s == stream) video_end = std::max(video_end, end);
    }
    if (by_time || std::isfinite(video_end) || from == 0 || window >= kLastWindow) break;
  }
  // Some readers (FLV) add streams while reading: those are not the video stream.
  for (unsigned i = 0; i < fmt->nb_streams; ++i)
    fmt->streams[i]->discard = i < discard.size() ? discard[i] : AVDISCARD_ALL;
  RewindVideo(fmt, stream);
  if (!(video_end > info.start)) return;
  if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) {
    // All content ending well before the container's stated end: the file is cut off. The
    // stated length stands, so the missing part is reported rather than silently left out.
    const double stated = static_cast<double>(fmt->duration) / AV_TIME_BASE;
    const double slack = std::max(2.0, 0.05 * stated);
    if (!stopped_short && content_end < container_start + stated - slack) return;
    // A video end far beyond everything the container states comes from damaged data.
    if (video_end > container_start + stated + slack) return;
  }
  info.duration = video_end - info.start;
  // A container that states no length states no bit rate either.
  if (info.bit_rate <= 0) {
    info.bit_rate = AverageBitRate(info.file_size, info.duration);
  }
}

bool IndexByReading(VideoPackets& packets, const AVStream* stream, MovieInfo& info) {
  const double tb = av_q2d(stream->time_base);
  packets.Rewind();
  ReadBudget budget{std::numeric_limits<int>::max(), 0};
  double end = -std::numeric_limits<double>::infinity();
  while (packets.Next(budget)) {
    PacketUnref release(packets.Packet());
    const int64_t ts = PacketStamp(packets.Packet());
    if (ts == AV_NOPTS_VALUE) continue;
    end = std::max(
        end, (static_cast<double>(ts) + std::max<int64_t>(1, packets.Packet()->duration)) * tb);
  }
  const bool whole = packets.FileEnded();
  packets.Rewind();
  if (!whole || !(end > info.start)) return false;
  info.duration = end - info.start;
  info.bit_rate = AverageBitRate(info.file_size, info.duration);
  return true;
}

bool LacksIndex(const AVFormatContext* fmt, const AVStream* stream, const MovieInfo& info) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(stream->codecpar->codec_id);
  const bool intra_only = d && (d->props & AV_CODEC_PROP_INTRA_ONLY);
  // An AVI's index lists every frame; cut off or written to a pipe, it has none.
  return info.container == "avi" && intra_only && fmt->pb &&
         (fmt->pb->seekable & AVIO_SEEKABLE_NORMAL) && avformat_index_get_entries_count(stream) < 2;
}

}  // namespace quenvik::sheet
