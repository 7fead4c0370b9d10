#include "sheet/movie_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "sheet/av_compat.h"
#include "sheet/av_error.h"
#include "sheet/av_time.h"
#include "sheet/clock_sampling.h"
#include "sheet/movie_length.h"
#include "sheet/movie_open.h"
#include "sheet/video_decoder.h"

namespace quenvik::sheet {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kOpenTimeLimit = std::chrono::seconds(30);

}  // namespace

int MovieReader::Interrupt(void* self) {
  return Clock::now() > static_cast<MovieReader*>(self)->deadline_ ? 1 : 0;
}

MovieReader::MovieReader(const std::string& path, bool frame_threads) {
  info_.file_size = MovieFileSize(path);
  av_log_set_level(AV_LOG_QUIET);
  deadline_ = Clock::now() + kOpenTimeLimit;
  file_.emplace(path, AVIOInterruptCB{&MovieReader::Interrupt, this});
  fmt_ = OpenMovie(path, *file_, single_open_);
  const int best = ChooseVideoStream(fmt_.get());
  if (best < 0) throw MovieError("no video stream");
  stream_ = fmt_->streams[best];
  clock_.emplace(stream_->time_base);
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

void MovieReader::MapClock() {
  std::optional<ClockMap> map =
      SampleClock(fmt_.get(), stream_, info_.file_size, info_.start, info_.fps);
  if (!map) return;
  info_.start = 0;
  info_.origin = 0;
  info_.duration = map->Duration();
  if (map->Jumps() || info_.bit_rate <= 0) {
    info_.bit_rate = AverageBitRate(info_.file_size, info_.duration);
  }
  clock_->UseMap(std::move(*map));
}

void MovieReader::MapBytes() {
  const std::optional<ByteRate> rate = MeasureByteRate(*packets_, stream_, info_.file_size);
  if (!rate) return;
  const int64_t data_start = rate->data_start;
  const double length =
      static_cast<double>(info_.file_size - data_start) * rate->seconds / rate->bytes;
  if (!(length > 0) || !std::isfinite(length)) return;
  clock_->UseByteRate(
      ClockMap({{data_start, 0}, {info_.file_size, length}}, length, info_.file_size), data_start,
      rate->seconds / rate->bytes, info_.fps);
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
  next_stamp_ = AV_NOPTS_VALUE;
  avcodec_flush_buffers(codec_.get());
  packets_->AfterSeek();
  draining_ = false;
  clock_->AfterSeek();
}

bool MovieReader::SeekToPosition(int64_t pos) {
  if (pos >= 0 && packets_->UnreadPos() == pos) {
    // The search for this keyframe has just read its packet: decoding goes on from it.
    avcodec_flush_buffers(codec_.get());
    draining_ = false;
    clock_->AfterSeek();
    packets_->ResumeAtUnread();
    return true;
  }
  return SeekBytes(pos, true);
}

bool MovieReader::SeekBytes(int64_t pos, bool from_key) {
  AfterSeek();
  return packets_->SeekToPosition(pos, from_key);
}

void MovieReader::NoteKeySpacing(double seconds, int64_t bytes, double key_time) {
  if (!(seconds > 0) || bytes <= 0) return;
  key_gap_min_ = std::min(key_gap_min_, seconds);
  key_gap_max_ = std::max(key_gap_max_, seconds);
  key_bytes_ = std::max(key_bytes_, bytes);
  key_phase_ = key_time;
}

int64_t MovieReader::KeyPositionBefore(double t, ReadBudget& budget) {
  const std::optional<ClockMap>& map = clock_->Map();
  if (!map) return -1;
  const int64_t at = map->PositionOf(t);
  // The time of a keyframe packet read, NaN for other packets.
  auto key_time = [this](const AVPacket* p) {
    if (!(p->flags & AV_PKT_FLAG_KEY) || p->pos < 0)
      return std::numeric_limits<double>::quiet_NaN();
    return PacketTime(p);
  };
  // Where to start reading, once keyframes have been seen: a quarter spacing before the
  // keyframe their steady rhythm puts at or before t, then one spacing (and a little more for
  // the map's error) before t. The first keyframe found is the one at or before t when no
  // other can follow it before t.
  std::vector<int64_t> starts;
  if (key_bytes_ > 0) {
    const double frame = info_.fps > 0 ? 1 / info_.fps : 0.04;
    if (key_gap_max_ - key_gap_min_ < frame / 2 && std::isfinite(key_phase_)) {
      const double due =
          key_phase_ + std::floor((t - key_phase_) / key_gap_min_ + 1e-6) * key_gap_min_;
      starts.push_back(std::max<int64_t>(0, map->PositionOf(due) - key_bytes_ / 4));
    }
    starts.push_back(std::max<int64_t>(0, at - key_bytes_ - key_bytes_ / 16));
  }
  for (const int64_t from : starts) {
    if (!SeekBytes(from, false)) return -1;
    int64_t found = -1;
    while (packets_->Next(budget)) {
      AVPacket* p = packets_->Packet();
      PacketUnref release(p);
      const double pt = key_time(p);
      if (!std::isfinite(pt)) continue;
      if (pt > t) break;
      found = p->pos;
      if (pt + key_gap_min_ > t) {
        key_phase_ = pt;
        packets_->Unread();
        return found;
      }
    }
    if (found >= 0) return found;
  }
  // Otherwise forward from the point to the first keyframe after it, as a byte seek would
  // take it, then back from the point in growing steps to the last keyframe before it. The
  // two are neighbours: their distance is the keyframes' spacing, for the next points.
  if (!SeekBytes(at, false)) return -1;
  int64_t found = -1, next_pos = -1;
  double found_time = 0, next_time = 0;
  while (packets_->Next(budget)) {
    AVPacket* p = packets_->Packet();
    PacketUnref release(p);
    const double pt = key_time(p);
    if (!std::isfinite(pt)) continue;
    if (pt > t) {
      next_pos = p->pos;
      next_time = pt;
      break;
    }
    // The map put the point after a keyframe at or before it.
    if (found >= 0) NoteKeySpacing(pt - found_time, p->pos - found, pt);
    found = p->pos;
    found_time = pt;
  }
  if (found >= 0) return found;
  constexpr int64_t kFirstStep = 256 << 10;
  int64_t end = at;
  int64_t step = std::max(kFirstStep, next_pos > at ? next_pos - at : 0);
  while (end > 0 && !budget.Spent()) {
    const int64_t from = std::max<int64_t>(0, end - step);
    if (!SeekBytes(from, false)) return -1;
    while (packets_->Next(budget)) {
      AVPacket* p = packets_->Packet();
      PacketUnref release(p);
      if (p->pos >= end) break;
      const double pt = key_time(p);
      if (!std::isfinite(pt) || pt > t) continue;
      found = p->pos;
      found_time = pt;
    }
    if (found >= 0) {
      if (next_pos > found) NoteKeySpacing(next_time - found_time, next_pos - found, found_time);
      return found;
    }
    end = from;
    step *= 2;
  }
  return -1;
}

bool MovieReader::Seek(double t) {
  if (clock_->Map()) return SeekToPosition(clock_->Map()->PositionOf(t));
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
  return clock_->PacketTime(p->pos >= 0 ? p->pos : packets_->LastPos(), PacketStamp(p));
}

void MovieReader::MarkPosition(AVPacket* p) {
  // Only a mapped clock asks a frame where its packet lay; other files skip the cost.
  if (!clock_->Map()) return;
  // A packet without a position of its own lies after the last one that had one.
  if (!SetPacketPosition(p, packets_->LastPos())) throw MovieError("out of memory");
}

AVFrame* MovieReader::DecodeAlone(AVPacket* p, ReadBudget& budget) {
  // Each keyframe on its own: what the decoder held from earlier ones is of no use, and
  // draining gets the picture out without waiting for the frames that would follow it.
  codec_->skip_frame = AVDISCARD_NONKEY;
  av_frame_unref(frame_.get());  // a full picture the decoder could otherwise not reuse
  avcodec_flush_buffers(codec_.get());
  MarkPosition(p);
  const bool timed = p->pts != AV_NOPTS_VALUE;
  PacketPtr key(timed ? nullptr : av_packet_clone(p));
  int err = avcodec_send_packet(codec_.get(), p);
  if (err >= 0) {
    avcodec_send_packet(codec_.get(), nullptr);
    err = avcodec_receive_frame(codec_.get(), frame_.get());
    if (err >= 0) ++file_->Counts().frames;
  }
  avcodec_flush_buffers(codec_.get());
  if (err >= 0 && key && frame_->best_effort_timestamp == AV_NOPTS_VALUE &&
      frame_->pts == AV_NOPTS_VALUE)
    TimeKeyframeInOrder(key.get(), budget);
  if (err < 0) {
    ++budget.decode_errors;
    return nullptr;
  }
  return frame_.get();
}

void MovieReader::TimeKeyframeInOrder(AVPacket* key, ReadBudget& budget) {
  // Packets with decoding times only (AVI) and a decoder that holds frames back: drained out
  // on its own, the keyframe has no time. Decoded as a player decodes straight through, it
  // comes out with the next reference frame (the B-frames between are skipped) and takes
  // that packet's time, the time it is shown at.
  codec_->skip_frame = AVDISCARD_NONREF;
  FramePtr in_order(av_frame_alloc());
  if (in_order && avcodec_send_packet(codec_.get(), key) >= 0) {
    constexpr int kMaxPackets = 16;
    for (int n = 0; n < kMaxPackets && packets_->Next(budget); ++n) {
      AVPacket* p = packets_->Packet();
      PacketUnref release(p);
      if (avcodec_send_packet(codec_.get(), p) < 0) break;
      if (avcodec_receive_frame(codec_.get(), in_order.get()) == 0) {
        ++file_->Counts().frames;
        av_frame_unref(frame_.get());
        av_frame_move_ref(frame_.get(), in_order.get());
        break;
      }
    }
  }
  avcodec_flush_buffers(codec_.get());
  codec_->skip_frame = AVDISCARD_NONKEY;
}

int64_t MovieReader::FrameTicks() const {
  const double tb = av_q2d(stream_->time_base);
  if (!(info_.fps > 0) || !(tb > 0)) return 1;
  return std::max<int64_t>(1, std::llround(1 / (info_.fps * tb)));
}

void MovieReader::GiveTime(AVFrame* f) {
  // A frame handed out late without a time follows the one before it.
  if (f->best_effort_timestamp == AV_NOPTS_VALUE && f->pts == AV_NOPTS_VALUE)
    f->best_effort_timestamp = next_stamp_;
  const int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
  next_stamp_ = ts != AV_NOPTS_VALUE ? ts + FrameTicks() : AV_NOPTS_VALUE;
}

AVFrame* MovieReader::NextKeyframe(ReadBudget& budget, double after) {
  while (packets_->Next(budget)) {
    AVPacket* p = packets_->Packet();
    PacketUnref release(p);
    if (!(p->flags & AV_PKT_FLAG_KEY)) continue;
    const double pt = PacketTime(p);
    if (std::isfinite(pt) && pt < after) continue;
    if (AVFrame* f = DecodeAlone(p, budget)) return f;
  }
  return nullptr;
}

double MovieReader::NextKeyTime(ReadBudget& budget, double after) {
  while (packets_->Next(budget)) {
    AVPacket* p = packets_->Packet();
    PacketUnref release(p);
    if (!(p->flags & AV_PKT_FLAG_KEY)) continue;
    const double pt = PacketTime(p);
    if (std::isfinite(pt) && pt < after) continue;
    return pt;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

AVFrame* MovieReader::NextFrame(ReadBudget& budget) {
  for (;;) {
    int err = avcodec_receive_frame(codec_.get(), frame_.get());
    if (err == 0) {
      ++file_->Counts().frames;
      GiveTime(frame_.get());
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
    AVPacket* p = packets_->Packet();
    PacketUnref release(p);
    // Frames well before the point are decoded only when later frames refer to them.
    const double pt = PacketTime(p);
    codec_->skip_frame =
        std::isfinite(pt) && pt < skip_before_ ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    MarkPosition(p);
    err = avcodec_send_packet(codec_.get(), p);
    if (err < 0 && err != AVERROR(EAGAIN)) ++budget.decode_errors;
  }
}

double MovieReader::IndexedKeyframe(double t, bool after) const {
  // An index holds stream times; a mapped clock's movie times are another scale.
  if (clock_->Map()) return std::numeric_limits<double>::quiet_NaN();
  const AVIndexEntry* e = avformat_index_get_entry_from_timestamp(
      stream_, ClampedTicks(t, stream_->time_base), after ? 0 : AVSEEK_FLAG_BACKWARD);
  if (!e || e->timestamp == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(e->timestamp) * av_q2d(stream_->time_base);
}

std::vector<double> MovieReader::IndexedKeyframes() const {
  std::vector<double> times;
  if (clock_->Map()) return times;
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
  const int64_t ts = f->best_effort_timestamp;
  return clock_->FrameTime(FramePacketPosition(f), ts != AV_NOPTS_VALUE ? ts : f->pts);
}

}  // namespace quenvik::sheet
