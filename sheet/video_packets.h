// Reading the video stream's packets, in file order, for the decoder and for measuring.
#pragma once

#include <cstdint>
#include <vector>

#include "sheet/av_handles.h"

namespace quenvik::sheet {

// Read allowance for one shot, so a broken file cannot keep the tool busy for ever.
struct ReadBudget {
  static constexpr int kMaxDecodeErrors = 200;
  int packets = 0;
  int decode_errors = 0;

  bool Spent() const { return packets <= 0 || decode_errors > kMaxDecodeErrors; }
};

// The video stream's packets of an open movie whose other streams are discarded. After a
// byte seek reading starts at the first keyframe; palette pictures get their palette (which
// the file gives once, with its first packet) again with the first packet after every seek.
class VideoPackets {
 public:
  // Reads the palette, when the stream has one, and goes back to the video's start.
  VideoPackets(AVFormatContext* fmt, const AVStream* stream);
  VideoPackets(const VideoPackets&) = delete;
  VideoPackets& operator=(const VideoPackets&) = delete;

  // Reads up to the next packet of the video stream into Packet(); false at the end, on a
  // read error or when the budget is spent (FileEnded tells which). The caller releases the
  // packet's payload.
  bool Next(ReadBudget& budget);
  AVPacket* Packet() const { return packet_.get(); }
  // The position of the last packet read that had one.
  int64_t LastPos() const { return last_pos_; }
  // The last read stopped at the end of the file (not at a read error or the deadline).
  bool FileEnded() const { return file_ended_; }
  // How much later than its decoding time a keyframe read so far is shown, seconds.
  double KeyDelay() const { return key_delay_; }

  // What every seek leaves behind: the palette is due again, the end not reached, no packet
  // kept by Unread.
  void AfterSeek();
  // Moves to a byte position (AfterSeek included); reading starts at the first keyframe
  // from there (from_key), or at the first packet. False if the file cannot seek there.
  bool SeekToPosition(int64_t pos, bool from_key = true);
  // The packet just read is handed out again by the next Next(), as after a seek to its
  // position: a search that has just read the packet it looked for need not seek back to it.
  void Unread();
  // The position of the packet Unread() keeps, -1 when none is kept.
  int64_t UnreadPos() const { return unread_ ? unread_->pos : -1; }
  // The palette and the end of file as after a seek, for going on with the kept packet
  // instead of seeking to it.
  void ResumeAtUnread() {
    palette_due_ = true;
    file_ended_ = false;
  }
  // Back to the video stream's start (the file's beginning when that seek fails), AfterSeek
  // included.
  void Rewind();

 private:
  AVFormatContext* fmt_;
  const AVStream* stream_;
  PacketPtr packet_;
  PacketPtr unread_;  // set by Unread: handed out next
  std::vector<uint8_t> palette_;
  bool palette_due_ = false;
  bool await_key_ = false;  // after a byte seek: packets before the first keyframe are dropped
  int64_t last_pos_ = 0;
  bool file_ended_ = false;
  double key_delay_ = 0;
};

}  // namespace quenvik::sheet
