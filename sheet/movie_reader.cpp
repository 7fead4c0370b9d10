#include "movie_reader.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

extern "C" {
#include <libavutil/display.h>
}

#include "av_compat.h"
#include "tone_map.h"

namespace quenvik::sheet {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kOpenTimeLimit = std::chrono::seconds(30);

bool IsStillPictureFormat(const AVInputFormat* f) {
  const std::string name = f->name ? f->name : "";
  return name == "image2" || name.ends_with("_pipe");
}

std::string CodecName(AVCodecID id) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(id);
  return d ? d->name : "unknown";
}

}  // namespace

std::string AvErrorText(int err) {
  if (err == AVERROR_EXIT) return "gave up, reading took too long";
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(err, buf, sizeof buf);
  return buf;
}

int MovieReader::Interrupt(void* self) {
  return Clock::now() > static_cast<MovieReader*>(self)->deadline_ ? 1 : 0;
}

MovieReader::MovieReader(const std::string& path, bool frame_threads) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw MovieError(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw MovieError("is a folder, not a movie");
  if (!S_ISREG(st.st_mode)) throw MovieError("not a regular file");
  if (st.st_size == 0) throw MovieError("empty file");
  info_.file_size = st.st_size;

  av_log_set_level(AV_LOG_QUIET);
  deadline_ = Clock::now() + kOpenTimeLimit;
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) throw MovieError("out of memory");
  raw->interrupt_callback.callback = &MovieReader::Interrupt;
  raw->interrupt_callback.opaque = this;
  int err = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
  if (err < 0) {
    // avformat_open_input frees the context on failure.
    if (err == AVERROR_INVALIDDATA) throw MovieError("not a movie, or damaged (invalid data)");
    throw MovieError("cannot open: " + AvErrorText(err));
  }
  fmt_.reset(raw);
  err = avformat_find_stream_info(fmt_.get(), nullptr);
  if (err < 0) throw MovieError("cannot read the movie: " + AvErrorText(err));
  if (IsStillPictureFormat(fmt_->iformat)) throw MovieError("not a movie (a still picture)");

  // The largest real video stream; cover pictures of audio files do not count.
  int best = -1;
  int64_t best_area = -1;
  for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
    const AVStream* s = fmt_->streams[i];
    if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    if (s->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
    const int64_t area = static_cast<int64_t>(s->codecpar->width) * s->codecpar->height;
    if (area > best_area) {
      best = static_cast<int>(i);
      best_area = area;
    }
  }
  if (best < 0) throw MovieError("no video stream");
  stream_ = fmt_->streams[best];
  for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
    if (static_cast<int>(i) != best) fmt_->streams[i]->discard = AVDISCARD_ALL;
  }

  const AVCodec* decoder = avcodec_find_decoder(stream_->codecpar->codec_id);
  if (!decoder)
    throw MovieError("no decoder for video codec " + CodecName(stream_->codecpar->codec_id));
  codec_.reset(avcodec_alloc_context3(decoder));
  if (!codec_) throw MovieError("out of memory");
  if (avcodec_parameters_to_context(codec_.get(), stream_->codecpar) < 0) {
    throw MovieError("cannot decode: bad codec parameters");
  }
  codec_->pkt_timebase = stream_->time_base;
  codec_->thread_count = 0;
  // Frame threads add a frame of latency per thread: worth it only when decoding runs.
  codec_->thread_type = frame_threads ? (FF_THREAD_FRAME | FF_THREAD_SLICE) : FF_THREAD_SLICE;
  err = avcodec_open2(codec_.get(), decoder, nullptr);
  if (err < 0) throw MovieError("cannot decode: " + AvErrorText(err));
  if (stream_->codecpar->width <= 0 || stream_->codecpar->height <= 0) {
    throw MovieError("cannot decode: unknown picture size");
  }
  packet_.reset(av_packet_alloc());
  frame_.reset(av_frame_alloc());
  if (!packet_ || !frame_) throw MovieError("out of memory");
  KeepPalette();
  Describe();
}

void MovieReader::KeepPalette() {
  if (stream_->codecpar->format != AV_PIX_FMT_PAL8) return;
  constexpr int kMaxPackets = 100;
  for (int n = 0; n < kMaxPackets && av_read_frame(fmt_.get(), packet_.get()) >= 0; ++n) {
    PacketUnref release(packet_.get());
    if (packet_->stream_index != stream_->index) continue;
    size_t size = 0;
    const uint8_t* pal = av_packet_get_side_data(packet_.get(), AV_PKT_DATA_PALETTE, &size);
    if (pal && size >= AVPALETTE_SIZE) palette_.assign(pal, pal + AVPALETTE_SIZE);
    break;
  }
  // Back to the beginning for readers that cannot seek later.
  Rewind();
}

void MovieReader::Rewind() {
  if (av_seek_frame(fmt_.get(), stream_->index,
                    stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time : 0,
                    AVSEEK_FLAG_BACKWARD) < 0) {
    av_seek_frame(fmt_.get(), -1, 0, AVSEEK_FLAG_BYTE);
  }
}

void MovieReader::Describe() {
  const AVCodecParameters* par = stream_->codecpar;
  const double tb = av_q2d(stream_->time_base);
  info_.container = fmt_->iformat->name ? fmt_->iformat->name : "";
  info_.width = par->width;
  info_.height = par->height;
  info_.video_codec = CodecName(par->codec_id);
  info_.hdr = HdrTransferName(HdrTransferOf(par->color_trc));
  info_.bit_rate = fmt_->bit_rate;

  double container_start = fmt_->start_time != AV_NOPTS_VALUE
                               ? static_cast<double>(fmt_->start_time) / AV_TIME_BASE
                               : 0.0;
  info_.start = stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time * tb : container_start;

  // The stream's own length first; the container's, measured from the video's start, next;
  // an estimate from size and bit rate last.
  const bool own_length = stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0;
  if (own_length) {
    info_.duration = stream_->duration * tb;
  } else if (fmt_->duration != AV_NOPTS_VALUE && fmt_->duration > 0) {
    info_.duration =
        static_cast<double>(fmt_->duration) / AV_TIME_BASE - (info_.start - container_start);
  } else if (fmt_->bit_rate > 0) {
    info_.duration = info_.file_size * 8.0 / fmt_->bit_rate;
  }
  if (!(info_.duration > 0) || !std::isfinite(info_.duration)) info_.duration = 0;
  // ASF gives every stream the file's play time, whichever stream runs longest.
  const bool borrowed_length = info_.container == "asf";
  if (!own_length || borrowed_length) MeasureLength(container_start);

  AVRational sar = av_guess_sample_aspect_ratio(fmt_.get(), stream_, nullptr);
  double sar_value = (sar.num > 0 && sar.den > 0) ? av_q2d(sar) : 1.0;
  if (sar_value < 0.1 || sar_value > 10) sar_value = 1.0;
  info_.display_aspect = par->width * sar_value / par->height;

  if (const int32_t* matrix = StreamDisplayMatrix(stream_)) {
    const double ccw = av_display_rotation_get(matrix);
    if (std::isfinite(ccw)) {
      const long turns = std::lround(-ccw / 90.0);
      info_.quarter_turns = static_cast<int>(((turns % 4) + 4) % 4);
    }
  }

  AVRational fr = av_guess_frame_rate(fmt_.get(), stream_, nullptr);
  if (fr.num > 0 && fr.den > 0) info_.fps = av_q2d(fr);

  for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
    const AVCodecParameters* a = fmt_->streams[i]->codecpar;
    if (a->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    info_.audio_codec = CodecName(a->codec_id);
    info_.audio_rate = a->sample_rate;
    info_.audio_channels = a->ch_layout.nb_channels;
    break;
  }
}

void MovieReader::MeasureLength(double container_start) {
  if (!fmt_->pb || !(fmt_->pb->seekable & AVIO_SEEKABLE_NORMAL) ||
      (fmt_->iformat->flags & AVFMT_NO_BYTE_SEEK)) {
    return;
  }
  constexpr int64_t kFirstWindow = int64_t{1} << 20;
  constexpr int64_t kLastWindow = int64_t{64} << 20;
  constexpr int kMaxPackets = 200000;
  // Every stream's packets count for where the file's content ends.
  std::vector<AVDiscard> discard(fmt_->nb_streams);
  for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
    discard[i] = fmt_->streams[i]->discard;
    fmt_->streams[i]->discard = AVDISCARD_DEFAULT;
  }
  // Matroska goes back to its last good position when a byte seek lands inside a cluster:
  // it is sent to its last keyframe by time instead, once.
  const bool by_time = info_.container.starts_with("matroska");
  double video_end = -std::numeric_limits<double>::infinity();
  double content_end = video_end;
  bool stopped_short = false;  // more data follows what was read
  for (int64_t window = kFirstWindow;; window *= 4) {
    const int64_t from = std::max<int64_t>(0, info_.file_size - window);
    const int64_t byte_limit = by_time ? 2 * kLastWindow : 2 * window;
    if (by_time) {
      if (av_seek_frame(fmt_.get(), stream_->index, int64_t{1} << 60, AVSEEK_FLAG_BACKWARD) < 0)
        break;
    } else if (av_seek_frame(fmt_.get(), -1, from, AVSEEK_FLAG_BYTE) < 0) {
      break;
    }
    int64_t bytes = 0;
    stopped_short = true;
    for (int n = 0; n < kMaxPackets && bytes <= byte_limit; ++n) {
      if (av_read_frame(fmt_.get(), packet_.get()) < 0) {
        stopped_short = false;
        break;
      }
      PacketUnref release(packet_.get());
      bytes += packet_->size;
      const int64_t ts = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : packet_->dts;
      if (ts == AV_NOPTS_VALUE) continue;
      const AVStream* s = fmt_->streams[packet_->stream_index];
      // In floating point: damaged data can hold timestamps near the integer limits.
      const double end = (static_cast<double>(ts) + std::max<int64_t>(0, packet_->duration)) *
                         av_q2d(s->time_base);
      if (!std::isfinite(end)) continue;
      content_end = std::max(content_end, end);
      if (s == stream_) video_end = std::max(video_end, end);
    }
    if (by_time || std::isfinite(video_end) || from == 0 || window >= kLastWindow) break;
  }
  for (unsigned i = 0; i < fmt_->nb_streams; ++i) fmt_->streams[i]->discard = discard[i];
  Rewind();
  if (!(video_end > info_.start)) return;
  if (fmt_->duration != AV_NOPTS_VALUE && fmt_->duration > 0) {
    // All content ending well before the container's stated end: the file is cut off. The
    // stated length stands, so the missing part is reported rather than silently left out.
    const double stated = static_cast<double>(fmt_->duration) / AV_TIME_BASE;
    const double slack = std::max(2.0, 0.05 * stated);
    if (!stopped_short && content_end < container_start + stated - slack) return;
    // A video end far beyond everything the container states comes from damaged data.
    if (video_end > container_start + stated + slack) return;
  }
  info_.duration = video_end - info_.start;
  // A container that states no length states no bit rate either.
  if (info_.bit_rate <= 0) {
    info_.bit_rate = static_cast<int64_t>(std::llround(info_.file_size * 8.0 / info_.duration));
  }
}

bool MovieReader::Seek(double t) {
  const double tb = av_q2d(stream_->time_base);
  const int64_t ts = static_cast<int64_t>(std::floor(t / tb));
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
  avcodec_flush_buffers(codec_.get());
  palette_due_ = true;
  draining_ = false;
  file_ended_ = false;
  return err >= 0;
}

void MovieReader::SetKeyframesOnly(bool on) {
  codec_->skip_frame = on ? AVDISCARD_NONKEY : AVDISCARD_DEFAULT;
}

AVFrame* MovieReader::NextFrame(ReadBudget& budget) {
  constexpr int kMaxDecodeErrors = 200;
  for (;;) {
    int err = avcodec_receive_frame(codec_.get(), frame_.get());
    if (err == 0) return frame_.get();
    if (err == AVERROR_EOF) return nullptr;
    if (err != AVERROR(EAGAIN)) {
      if (++budget.decode_errors > kMaxDecodeErrors) return nullptr;
      continue;
    }
    if (draining_) return nullptr;
    if (budget.packets <= 0 || budget.decode_errors > kMaxDecodeErrors) return nullptr;
    --budget.packets;
    err = av_read_frame(fmt_.get(), packet_.get());
    if (err < 0) {
      // End of file, a read error or the deadline: hand out what the decoder still holds.
      // Only a real end of file says the stream is over; a timeout says nothing about it.
      draining_ = true;
      file_ended_ = err == AVERROR_EOF || (fmt_->pb && avio_feof(fmt_->pb));
      avcodec_send_packet(codec_.get(), nullptr);
      continue;
    }
    PacketUnref release(packet_.get());
    if (packet_->stream_index != stream_->index) continue;
    if (palette_due_ && !palette_.empty() &&
        !av_packet_get_side_data(packet_.get(), AV_PKT_DATA_PALETTE, nullptr)) {
      if (uint8_t* pal =
              av_packet_new_side_data(packet_.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE))
        std::memcpy(pal, palette_.data(), AVPALETTE_SIZE);
    }
    palette_due_ = false;
    err = avcodec_send_packet(codec_.get(), packet_.get());
    if (err < 0 && err != AVERROR(EAGAIN)) ++budget.decode_errors;
  }
}

double MovieReader::FrameTime(const AVFrame* f) const {
  int64_t ts = f->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = f->pts;
  if (ts == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  return ts * av_q2d(stream_->time_base);
}

}  // namespace quenvik::sheet
