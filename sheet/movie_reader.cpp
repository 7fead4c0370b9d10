#include "sheet/movie_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "sheet/av_error.h"
#include "sheet/av_time.h"
#include "sheet/movie_length.h"
#include "sheet/movie_open.h"
#include "sheet/video_decoder.h"

namespace quenvik::sheet {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kOpenTimeLimit = std::chrono::seconds(30);

// Transport and program streams: a clock that may start anywhere, wrap or jump, and no
// index: seeking by time is a search over that clock.
bool UsesByteClock(const AVInputFormat* f) {
  if (!(f->flags & AVFMT_TS_DISCONT) || (f->flags & AVFMT_NO_BYTE_SEEK)) return false;
  const std::string name = f->name ? f->name : "";
  return name == "mpegts" || name == "mpegtsraw" || name == "mpeg";
}

}  // namespace

int MovieReader::Interrupt(void* self) {
  return Clock::now() > static_cast<MovieReader*>(self)->deadline_ ? 1 : 0;
}

MovieReader::MovieReader(const std::string& path, bool frame_threads) {
  info_.file_size = MovieFileSize(path);
  av_log_set_level(AV_LOG_QUIET);
  deadline_ = Clock::now() + kOpenTimeLimit;
  fmt_ = OpenMovie(path, AVIOInterruptCB{&MovieReader::Interrupt, this}, single_open_);
  const int best = ChooseVideoStream(fmt_.get());
  if (best < 0) throw MovieError("no video stream");
  stream_ = fmt_->streams[best];
  for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
    if (static_cast<int>(i) != best) fmt_->streams[i]->discard = AVDISCARD_ALL;
  }
  codec_ = OpenVideoDecoder(stream_, frame_threads);
  frame_.reset(av_frame_alloc());
  if (!frame_) throw MovieError("out of memory");
  packets_.emplace(fmt_.get(), stream_);
  info_ = DescribeMovie(fmt_.get(), stream_, info_.file_size);
  if (UsesByteClock(fmt_->iformat)) {
    MapClock();
  } else if (LacksIndex(fmt_.get(), stream_, info_)) {
    // Reading a large file through would take long: its byte rate stands in for the index.
    constexpr int64_t kReadThroughLimit = int64_t{2} << 30;
    if (info_.file_size > kReadThroughLimit || !IndexByReading(*packets_, stream_, info_))
      MapBytes();
  }
}

void MovieReader::MapBytes() {
  constexpr int kPlaces = 8;
  constexpr int kPacketsPerPlace = 25;
  const double tb = av_q2d(stream_->time_base);
  // Frame sizes vary with the picture (a black opening is small): the byte rate is taken at
  // places spread over the file. After a byte seek the timestamps only count on, which is
  // enough to measure a stretch.
  double seconds = 0, bytes = 0;
  int64_t data_start = -1;
  for (int k = 0; k < kPlaces; ++k) {
    if (!SeekToPosition(info_.file_size * k / kPlaces)) break;
    ReadBudget budget{4 * kPacketsPerPlace, 0};
    int64_t first_pos = -1, last_pos = -1;
    int64_t first_ts = 0, last_ts = 0;
    for (int n = 0; n < kPacketsPerPlace && packets_->Next(budget); ++n) {
      PacketUnref release(packets_->Packet());
      const int64_t ts = PacketStamp(packets_->Packet());
      if (ts == AV_NOPTS_VALUE || packets_->Packet()->pos < 0) continue;
      if (first_pos < 0) {
        first_pos = packets_->Packet()->pos;
        first_ts = ts;
      } else if (packets_->Packet()->pos > last_pos && ts > last_ts) {
        last_pos = packets_->Packet()->pos;
        last_ts = ts;
      }
    }
    if (k == 0) data_start = first_pos;
    if (first_pos < 0 || last_pos <= first_pos) continue;
    seconds += static_cast<double>(last_ts - first_ts) * tb;
    bytes += static_cast<double>(last_pos - first_pos);
  }
  packets_->Rewind();
  AfterSeek();
  if (data_start < 0 || !(seconds > 0) || !(bytes > 0)) return;
  const double length = static_cast<double>(info_.file_size - data_start) * seconds / bytes;
  if (!(length > 0) || !std::isfinite(length)) return;
  clock_.emplace(std::vector<ClockSample>{{data_start, 0}, {info_.file_size, length}}, length,
                 info_.file_size);
  untimed_ = true;
  data_start_ = data_start;
  byte_seconds_ = seconds / bytes;
  info_.start = 0;
  info_.origin = 0;
  info_.duration = length;
  info_.bit_rate = AverageBitRate(info_.file_size, length);
}

void MovieReader::SetFoundLength(double end) {
  const double frame = info_.fps > 0 ? 1 / info_.fps : 0;
  info_.duration = std::max(0.0, end + frame - info_.start);
}

double MovieReader::ReadShare() const {
  if (!fmt_->pb || info_.file_size <= 0) return 1;
  return std::clamp(static_cast<double>(avio_tell(fmt_->pb)) / info_.file_size, 0.0, 1.0);
}

void MovieReader::AfterSeek() {
  avcodec_flush_buffers(codec_.get());
  packets_->AfterSeek();
  draining_ = false;
  anchor_.reset();
}

bool MovieReader::SeekToPosition(int64_t pos) {
  AfterSeek();
  return packets_->SeekToPosition(pos);
}

int64_t MovieReader::KeyPositionBefore(double t, ReadBudget& budget) {
  if (!clock_) return -1;
  for (double back = 2;; back *= 4) {
    if (!SeekToPosition(clock_->PositionOf(t - back))) return -1;
    int64_t found = -1;
    while (packets_->Next(budget)) {
      PacketUnref release(packets_->Packet());
      if (!(packets_->Packet()->flags & AV_PKT_FLAG_KEY) || packets_->Packet()->pos < 0) continue;
      const double pt = PacketTime(packets_->Packet());
      if (!std::isfinite(pt)) continue;
      if (pt > t) break;
      found = packets_->Packet()->pos;
    }
    if (found >= 0 || t - back < 0 || back > 500) return found;
  }
}

bool MovieReader::Seek(double t) {
  if (clock_) return SeekToPosition(clock_->PositionOf(t));
  const int64_t ts = ClampedTicks(t, stream_->time_base);
  int err = av_seek_frame(fmt_.get(), stream_->index, ts, AVSEEK_FLAG_BACKWARD);
  if (err < 0)
    err = avformat_seek_file(fmt_.get(), stream_->index, std::numeric_limits<int64_t>::min(), ts,
                             ts, 0);
  if (err < 0 && !(fmt_->iformat->flags & AVFMT_NO_BYTE_SEEK)) {
    // Last resort for files without a usable index: a byte position in proportion (the
    // beginning when the length is unknown, rather than wherever the failed seeks left off).
    const double share =
        info_.duration > 0 ? std::clamp((t - info_.start) / info_.duration, 0.0, 1.0) : 0.0;
    err = av_seek_frame(fmt_.get(), -1, static_cast<int64_t>(share * info_.file_size * 0.98),
                        AVSEEK_FLAG_BYTE);
  }
  AfterSeek();
  return err >= 0;
}

double MovieReader::PacketTime(const AVPacket* p) {
  const int64_t ts = PacketStamp(p);
  if (ts == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  const double t = static_cast<double>(ts) * av_q2d(stream_->time_base);
  if (untimed_) return AnchoredTime(p->pos >= 0 ? p->pos : packets_->LastPos(), t);
  return clock_ ? clock_->MovieTime(p->pos >= 0 ? p->pos : packets_->LastPos(), t) : t;
}

double MovieReader::AnchoredTime(int64_t pos, double t) {
  if (!anchor_) {
    // The first packet after a seek: its time from its place in the file, on the frame grid.
    double m = static_cast<double>(std::max<int64_t>(0, pos - data_start_)) * byte_seconds_;
    if (info_.fps > 0) m = std::round(m * info_.fps) / info_.fps;
    anchor_ = ClockSample{pos, m};
    anchor_stamp_ = t;
  }
  return anchor_->time + (t - anchor_stamp_);
}

void MovieReader::MapClock() {
  constexpr int kMaxSamples = 32;
  constexpr int64_t kMinSpacing = 64 << 10;
  constexpr int kPacketsPerSample = 400;
  const int n =
      static_cast<int>(std::clamp<int64_t>(info_.file_size / kMinSpacing, 2, kMaxSamples));
  const double tb = av_q2d(stream_->time_base);
  auto packet_sample = [&]() -> std::optional<ClockSample> {
    const int64_t ts = PacketStamp(packets_->Packet());
    if (packets_->Packet()->stream_index != stream_->index || ts == AV_NOPTS_VALUE ||
        packets_->Packet()->pos < 0)
      return std::nullopt;
    return ClockSample{packets_->Packet()->pos, static_cast<double>(ts) * tb};
  };
  auto sample_at = [&](int64_t pos) -> std::optional<ClockSample> {
    if (av_seek_frame(fmt_.get(), -1, pos, AVSEEK_FLAG_BYTE) < 0) return std::nullopt;
    for (int i = 0; i < kPacketsPerSample; ++i) {
      if (av_read_frame(fmt_.get(), packets_->Packet()) < 0) break;
      PacketUnref release(packets_->Packet());
      if (auto s = packet_sample()) return s;
    }
    return std::nullopt;
  };
  std::vector<ClockSample> samples;
  for (int k = 0; k < n; ++k) {
    const auto s = sample_at(info_.file_size * k / n);
    if (s && (samples.empty() || s->pos > samples.back().pos)) samples.push_back(*s);
  }
  // The file's last packet ends the last stretch.
  double end_time = std::numeric_limits<double>::quiet_NaN();
  std::optional<ClockSample> last;
  if (av_seek_frame(fmt_.get(), -1, std::max<int64_t>(0, info_.file_size - kMinSpacing),
                    AVSEEK_FLAG_BYTE) >= 0) {
    while (av_read_frame(fmt_.get(), packets_->Packet()) >= 0) {
      PacketUnref release(packets_->Packet());
      if (auto s = packet_sample()) {
        last = s;
        const double frame = packets_->Packet()->duration > 0 ? packets_->Packet()->duration * tb
                             : info_.fps > 0                  ? 1 / info_.fps
                                                              : 0;
        // Frames come in decoding order: the last packet need not be the last frame shown.
        if (!(end_time >= s->time + frame)) end_time = s->time + frame;
      }
    }
  }
  if (last && !samples.empty() && last->pos > samples.back().pos) samples.push_back(*last);
  if (samples.size() < 2) return;
  // The movie starts at the stream's start, at the file's beginning.
  samples.front().pos = 0;
  if (info_.start <= samples.front().time && samples.front().time - info_.start < 5)
    samples.front().time = info_.start;
  clock_.emplace(std::move(samples), end_time, info_.file_size, sample_at);
  if (!(clock_->Duration() > 0)) {
    clock_.reset();
    packets_->Rewind();
    return;
  }
  info_.start = 0;
  info_.origin = 0;
  info_.duration = clock_->Duration();
  if (clock_->Jumps() || info_.bit_rate <= 0) {
    info_.bit_rate = AverageBitRate(info_.file_size, info_.duration);
  }
  packets_->Rewind();
}

AVFrame* MovieReader::DecodeAlone(AVPacket* p, ReadBudget& budget) {
  // Each keyframe on its own: what the decoder held from earlier ones is of no use, and
  // draining gets the picture out without waiting for the frames that would follow it.
  codec_->skip_frame = AVDISCARD_NONKEY;
  av_frame_unref(frame_.get());  // a full picture the decoder could otherwise not reuse
  avcodec_flush_buffers(codec_.get());
  int err = avcodec_send_packet(codec_.get(), p);
  if (err >= 0) {
    avcodec_send_packet(codec_.get(), nullptr);
    err = avcodec_receive_frame(codec_.get(), frame_.get());
  }
  avcodec_flush_buffers(codec_.get());
  if (err < 0) {
    ++budget.decode_errors;
    return nullptr;
  }
  frame_->opaque =
      reinterpret_cast<void*>(static_cast<intptr_t>(p->pos >= 0 ? p->pos : packets_->LastPos()));
  return frame_.get();
}

AVFrame* MovieReader::NextKeyframe(ReadBudget& budget, double after) {
  while (packets_->Next(budget)) {
    PacketUnref release(packets_->Packet());
    if (!(packets_->Packet()->flags & AV_PKT_FLAG_KEY)) continue;
    const double pt = PacketTime(packets_->Packet());
    if (std::isfinite(pt) && pt < after) continue;
    if (AVFrame* f = DecodeAlone(packets_->Packet(), budget)) return f;
  }
  return nullptr;
}

double MovieReader::NextKeyTime(ReadBudget& budget, double after) {
  while (packets_->Next(budget)) {
    PacketUnref release(packets_->Packet());
    if (!(packets_->Packet()->flags & AV_PKT_FLAG_KEY)) continue;
    const double pt = PacketTime(packets_->Packet());
    if (std::isfinite(pt) && pt < after) continue;
    return pt;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

AVFrame* MovieReader::NextFrame(ReadBudget& budget) {
  for (;;) {
    int err = avcodec_receive_frame(codec_.get(), frame_.get());
    if (err == 0) {
      frame_->opaque = reinterpret_cast<void*>(static_cast<intptr_t>(packets_->LastPos()));
      return frame_.get();
    }
    if (err == AVERROR_EOF) return nullptr;
    if (err != AVERROR(EAGAIN)) {
      if (++budget.decode_errors > ReadBudget::kMaxDecodeErrors) return nullptr;
      continue;
    }
    if (draining_) return nullptr;
    if (!packets_->Next(budget)) {
      if (budget.Spent()) return nullptr;
      // End of file, a read error or the deadline: hand out what the decoder still holds.
      draining_ = true;
      avcodec_send_packet(codec_.get(), nullptr);
      continue;
    }
    PacketUnref release(packets_->Packet());
    // Frames well before the point are decoded only when later frames refer to them.
    const double pt = PacketTime(packets_->Packet());
    codec_->skip_frame =
        std::isfinite(pt) && pt < skip_before_ ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    err = avcodec_send_packet(codec_.get(), packets_->Packet());
    if (err < 0 && err != AVERROR(EAGAIN)) ++budget.decode_errors;
  }
}

double MovieReader::IndexedKeyframe(double t, bool after) const {
  // An index holds stream times; a mapped clock's movie times are another scale.
  if (clock_) return std::numeric_limits<double>::quiet_NaN();
  const AVIndexEntry* e = avformat_index_get_entry_from_timestamp(
      stream_, ClampedTicks(t, stream_->time_base), after ? 0 : AVSEEK_FLAG_BACKWARD);
  if (!e || e->timestamp == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(e->timestamp) * av_q2d(stream_->time_base);
}

std::vector<double> MovieReader::IndexedKeyframes() const {
  std::vector<double> times;
  if (clock_) return times;
  const int n = avformat_index_get_entries_count(stream_);
  const double tb = av_q2d(stream_->time_base);
  for (int i = 0; i < n; ++i) {
    const AVIndexEntry* e = avformat_index_get_entry(stream_, i);
    if (!e || !(e->flags & AVINDEX_KEYFRAME) || e->timestamp == AV_NOPTS_VALUE) continue;
    times.push_back(static_cast<double>(e->timestamp) * tb + packets_->KeyDelay());
  }
  std::sort(times.begin(), times.end());
  return times;
}

double MovieReader::FrameTime(const AVFrame* f) const {
  int64_t ts = f->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = f->pts;
  if (ts == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  const double t = static_cast<double>(ts) * av_q2d(stream_->time_base);
  if (untimed_) return anchor_ ? anchor_->time + (t - anchor_stamp_) : t;
  return clock_ ? clock_->MovieTime(reinterpret_cast<intptr_t>(f->opaque), t) : t;
}

}  // namespace quenvik::sheet
