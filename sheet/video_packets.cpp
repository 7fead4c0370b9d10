#include "sheet/video_packets.h"

#include <algorithm>
#include <cstring>

#include "sheet/counting_file.h"
#include "sheet/movie_error.h"
#include "sheet/movie_open.h"

namespace quenvik::sheet {

VideoPackets::VideoPackets(AVFormatContext* fmt, const AVStream* stream)
    : fmt_(fmt), stream_(stream), packet_(av_packet_alloc()) {
  if (!packet_) throw MovieError("out of memory");
  if (stream_->codecpar->format != AV_PIX_FMT_PAL8) return;
  constexpr int kMaxPackets = 100;
  for (int n = 0; n < kMaxPackets && ReadCountedPacket(fmt_, packet_.get()) >= 0; ++n) {
    PacketUnref release(packet_.get());
    if (packet_->stream_index != stream_->index) continue;
    size_t size = 0;
    const uint8_t* pal = av_packet_get_side_data(packet_.get(), AV_PKT_DATA_PALETTE, &size);
    if (pal && size >= AVPALETTE_SIZE) palette_.assign(pal, pal + AVPALETTE_SIZE);
    break;
  }
  // Back to the beginning for readers that cannot seek later (no seek yet as far as the
  // palette and the end are concerned).
  RewindVideo(fmt_, stream_);
}

void VideoPackets::Unread() {
  if (!unread_) unread_.reset(av_packet_alloc());
  if (!unread_) throw MovieError("out of memory");
  av_packet_unref(unread_.get());
  if (av_packet_ref(unread_.get(), packet_.get()) < 0) unread_.reset();
}

bool VideoPackets::Next(ReadBudget& budget) {
  if (unread_ && unread_->buf) {
    av_packet_unref(packet_.get());
    av_packet_move_ref(packet_.get(), unread_.get());
    unread_.reset();
    --budget.packets;
    await_key_ = false;
    return true;
  }
  for (;;) {
    if (budget.Spent()) return false;
    --budget.packets;
    // A caller may still hold the last packet (a keyframe timed by the packets after it):
    // av_read_frame would write over it without letting its data go.
    av_packet_unref(packet_.get());
    const int err = ReadCountedPacket(fmt_, packet_.get());
    if (err < 0) {
      // Only a real end of file says the stream is over; a timeout says nothing about it.
      file_ended_ = err == AVERROR_EOF || (fmt_->pb && avio_feof(fmt_->pb));
      return false;
    }
    if (packet_->pos >= 0) last_pos_ = packet_->pos;
    if (packet_->stream_index == stream_->index) {
      // After a byte seek decoding starts at a keyframe, not in the middle of a picture.
      if (!await_key_ || (packet_->flags & AV_PKT_FLAG_KEY)) break;
    }
    av_packet_unref(packet_.get());
  }
  await_key_ = false;
  if ((packet_->flags & AV_PKT_FLAG_KEY) && packet_->pts != AV_NOPTS_VALUE &&
      packet_->dts != AV_NOPTS_VALUE) {
    const double delay =
        static_cast<double>(packet_->pts - packet_->dts) * av_q2d(stream_->time_base);
    if (delay < 10) key_delay_ = std::max(key_delay_, delay);
  }
  if (palette_due_ && !palette_.empty() &&
      !av_packet_get_side_data(packet_.get(), AV_PKT_DATA_PALETTE, nullptr)) {
    if (uint8_t* pal = av_packet_new_side_data(packet_.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE))
      std::memcpy(pal, palette_.data(), AVPALETTE_SIZE);
  }
  palette_due_ = false;
  return true;
}

void VideoPackets::AfterSeek() {
  unread_.reset();
  palette_due_ = true;
  file_ended_ = false;
}

bool VideoPackets::SeekToPosition(int64_t pos, bool from_key) {
  AfterSeek();
  await_key_ = from_key;
  return av_seek_frame(fmt_, -1, pos, AVSEEK_FLAG_BYTE) >= 0;
}

void VideoPackets::Rewind() {
  AfterSeek();
  RewindVideo(fmt_, stream_);
}

}  // namespace quenvik::sheet
