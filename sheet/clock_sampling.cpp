/*
 * Gathers the inputs for ClockMap and for a byte-rate estimate by byte seeking through
 * libavformat. SampleClock reads the first timestamped video packet at evenly spread places, then
 * reads the file's last stretch for its last packet and frame end. It hands its sample_at lambda
 * to ClockMap so that jumps can be narrowed with further seeks. MeasureByteRate sums the timestamp
 * and position spans of short packet runs at eight places. Both functions move the file position
 * and rewind it before returning.
 */
#include "sheet/clock_sampling.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "sheet/av_time.h"
#include "sheet/counting_file.h"
#include "sheet/movie_error.h"
#include "sheet/movie_open.h"

namespace quenvik::sheet {

bool UsesByteClock(const AVInputFormat* f) {
  // Only formats that allow timestamp discontinuities and byte seeking qualify, and among them
  // only these three demuxers.
  if (!(f->flags & AVFMT_TS_DISCONT) || (f->flags & AVFMT_NO_BYTE_SEEK)) return false;
  const std::string name = f->name ? f->name : "";
  return name == "mpegts" || name == "mpegtsraw" || name == "mpeg";
}

std::optional<ClockMap> SampleClock(AVFormatContext* fmt, const AVStream* stream, int64_t file_size,
                                    double start, double fps) {
  constexpr int kMaxSamples = 32;
  constexpr int64_t kMinSpacing = 64 << 10;
  constexpr int kPacketsPerSample = 400;
  const PacketPtr packet(av_packet_alloc());
  if (!packet) throw MovieError("out of memory");
  // Example: a 1 MiB file gives 16 places; below 128 KiB it is still 2; from 2 MiB up it is capped
  // at 32.
  const int n = static_cast<int>(std::clamp<int64_t>(file_size / kMinSpacing, 2, kMaxSamples));
  const double tb = av_q2d(stream->time_base);
  auto packet_sample = [&]() -> std::optional<ClockSample> {
    // Reads the shared packet, so it must be called before that iteration's PacketUnref releases
    // it.
    const int64_t ts = PacketStamp(packet.get());
    if (packet->stream_index != stream->index || ts == AV_NOPTS_VALUE || packet->pos < 0)
      return std::nullopt;
    return ClockSample{packet->pos, static_cast<double>(ts) * tb};
  };
  auto sample_at = [&](int64_t pos) -> std::optional<ClockSample> {
    // A failed seek, or 400 packets without a video timestamp, gives no sample.
    if (av_seek_frame(fmt, -1, pos, AVSEEK_FLAG_BYTE) < 0) return std::nullopt;
    for (int i = 0; i < kPacketsPerSample; ++i) {
      if (ReadCountedPacket(fmt, packet.get()) < 0) break;
      PacketUnref release(packet.get());
      if (auto s = packet_sample()) return s;
    }
    return std::nullopt;
  };
  std::vector<ClockSample> samples;
  for (int k = 0; k < n; ++k) {
    const auto s = sample_at(file_size * k / n);
    // Only strictly rising positions are kept, so two places that land on the same packet give one
    // sample.
    if (s && (samples.empty() || s->pos > samples.back().pos)) samples.push_back(*s);
  }
  // The file's last packet ends the last stretch.
  double end_time = std::numeric_limits<double>::quiet_NaN();
  std::optional<ClockSample> last;
  // The last 64 KiB are read to the end; a frame's length is the packet duration, else one frame
  // at fps, else 0.
  if (av_seek_frame(fmt, -1, std::max<int64_t>(0, file_size - kMinSpacing), AVSEEK_FLAG_BYTE) >=
      0) {
    while (ReadCountedPacket(fmt, packet.get()) >= 0) {
      PacketUnref release(packet.get());
      if (auto s = packet_sample()) {
        last = s;
        const double frame = packet->duration > 0 ? packet->duration * tb : fps > 0 ? 1 / fps : 0;
        // Frames come in decoding order: the last packet need not be the last frame shown.
        if (!(end_time >= s->time + frame)) end_time = s->time + frame;
      }
    }
  }
  // The last packet is appended only past the last spread sample, which keeps positions ascending.
  if (last && !samples.empty() && last->pos > samples.back().pos) samples.push_back(*last);
  if (samples.size() < 2) return std::nullopt;
  // The movie starts at the stream's start, at the file's beginning.
  samples.front().pos = 0;
  // The stream start replaces the first timestamp only when it is at most 5 s earlier, so a start
  // on some other clock is ignored.
  if (start <= samples.front().time && samples.front().time - start < 5)
    samples.front().time = start;
  // NarrowJumps calls the sampler only inside the constructor, while the captured locals are still
  // alive.
  std::optional<ClockMap> map(std::in_place, std::move(samples), end_time, file_size, sample_at);
  // A zero or NaN duration gives none.
  if (!(map->Duration() > 0)) map.reset();
  RewindVideo(fmt, stream);
  return map;
}

std::optional<ByteRate> MeasureByteRate(VideoPackets& packets, const AVStream* stream,
                                        int64_t file_size) {
  constexpr int kPlaces = 8;
  constexpr int kPacketsPerPlace = 25;
  const double tb = av_q2d(stream->time_base);
  // After a byte seek the timestamps only count on, which is enough to measure a stretch.
  double seconds = 0, bytes = 0;
  // The first place, at the file's start, gives the position of the first timestamped video
  // packet; if that place gives none, no rate results.
  int64_t data_start = -1;
  for (int k = 0; k < kPlaces; ++k) {
    if (!packets.SeekToPosition(file_size * k / kPlaces)) break;
    ReadBudget budget{4 * kPacketsPerPlace, 0};
    int64_t first_pos = -1, last_pos = -1;
    int64_t first_ts = 0, last_ts = 0;
    for (int n = 0; n < kPacketsPerPlace && packets.Next(budget); ++n) {
      const AVPacket* p = packets.Packet();
      PacketUnref release(packets.Packet());
      const int64_t ts = PacketStamp(p);
      if (ts == AV_NOPTS_VALUE || p->pos < 0) continue;
      if (first_pos < 0) {
        first_pos = p->pos;
        first_ts = ts;
      } else if (p->pos > last_pos && ts > last_ts) {
        last_pos = p->pos;
        last_ts = ts;
      }
    }
    if (k == 0) data_start = first_pos;
    // A place with fewer than two usable packets adds nothing.
    if (first_pos < 0 || last_pos <= first_pos) continue;
    seconds += static_cast<double>(last_ts - first_ts) * tb;
    bytes += static_cast<double>(last_pos - first_pos);
  }
  packets.Rewind();
  if (data_start < 0 || !(seconds > 0) || !(bytes > 0)) return std::nullopt;
  return ByteRate{data_start, seconds, bytes};
}

}  // namespace quenvik::sheet
