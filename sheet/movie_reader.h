// Opens one movie, describes its video stream and hands out decoded video frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sheet/av_handles.h"
#include "sheet/clock_map.h"
#include "sheet/counting_file.h"
#include "sheet/frame_source.h"
#include "sheet/movie_clock.h"
#include "sheet/movie_error.h"
#include "sheet/movie_info.h"
#include "sheet/movie_open.h"
#include "sheet/video_decoder.h"
#include "sheet/video_packets.h"

namespace quenvik::sheet {

class MovieReader : public FrameSource {
 public:
  // Throws MovieError with a reason fit for the user.
  MovieReader(const std::string& path, bool frame_threads);
  MovieReader(const MovieReader&) = delete;
  MovieReader& operator=(const MovieReader&) = delete;

  const MovieInfo& Info() const override { return info_; }
  // The movie was found to end at `end` (stream time): its length follows. The bit rate
  // stays as read, being the rate of what was written, cut off or not.
  void SetFoundLength(double end);
  // Share of the file read so far, 0 to 1.
  double ReadShare() const override;
  // The work done so far: bytes read, seeks, packets read, frames decoded.
  const WorkCounts& Counts() const { return file_->Counts(); }

  // Moves to the keyframe at or before t (seconds, stream time). False if the file cannot seek.
  bool Seek(double t) override;
  // The next keyframe at or after `after` (seconds, stream time), decoded on its own: the
  // packets of other frames are dropped unread by the decoder, and the decoder is drained
  // after the keyframe's packet so it need not wait for the frames that would follow it.
  // nullptr at the end of the stream or when the budget is spent. Valid until the next call.
  AVFrame* NextKeyframe(ReadBudget& budget, double after) override;
  // The time of the next keyframe's packet at or after `after`, read without decoding; NaN
  // at the end of the stream, when the budget is spent or when the packet has no time.
  double NextKeyTime(ReadBudget& budget, double after) override;
  // Times are movie times from a map of the file's clock (transport and program streams):
  // seeks go to byte positions, the start is 0.
  bool SeeksByBytes() const override { return clock_->Map().has_value(); }
  // Files that seek by bytes: the byte position of the last keyframe at or before t, found
  // by reading packets without decoding them; -1 when none is found.
  int64_t KeyPositionBefore(double t, ReadBudget& budget) override;
  // Moves to a byte position; decoding starts at the first keyframe from there.
  bool SeekToPosition(int64_t pos) override;
  // The next decoded frame in order, or nullptr at the end of the stream or when the budget
  // is spent. Frames nobody looks at (non-reference ones whose packets lie before
  // SkipBefore's time) are not decoded. The frame stays valid until the next call.
  AVFrame* NextFrame(ReadBudget& budget) override;
  void SkipBefore(double t) override { skip_before_ = t; }
  // The time of the keyframe at or before t (after: at or after t) from the file's index;
  // NaN without an index or such a keyframe.
  double IndexedKeyframe(double t, bool after = false) const override;
  // The keyframes' times from the file's index (shown times, as far as known: see KeyDelay),
  // ascending; empty without an index.
  std::vector<double> IndexedKeyframes() const override;
  // How much later than its decoding time a keyframe read so far is shown, seconds.
  double KeyDelay() const override { return packets_->KeyDelay(); }
  // Presentation time of a frame in seconds, NaN when it has none.
  double FrameTime(const AVFrame* f) const override;
  // Blocking reads give up after this point in time.
  void SetDeadline(std::chrono::steady_clock::time_point t) override { deadline_ = t; }
  // The last read stopped at the end of the file (not at a read error or the deadline).
  bool FileEnded() const override { return packets_->FileEnded(); }

 private:
  static int Interrupt(void* self);
  // A byte seek (AfterSeek included); from_key: reading starts at the first keyframe there.
  bool SeekBytes(int64_t pos, bool from_key);
  // Two neighbouring keyframes were seconds and bytes apart, one of them at key_time.
  void NoteKeySpacing(double seconds, int64_t bytes, double key_time);
  // What every seek leaves behind: an empty decoder that gets the palette again.
  void AfterSeek();
  // A packet's movie time, NaN when it has no timestamp.
  double PacketTime(const AVPacket* p);
  // Maps an unindexed intra-only file's byte positions to time at its byte rate, measured at
  // a few places (stamps are then estimates, exact only where frames are all of one size, as
  // in DV).
  void MapBytes();
  // Samples the clock over the file for files whose timestamps may jump.
  void MapClock();
  // Gives the packet, about to be decoded, the byte position its frame is to carry (see
  // FrameTime): after frame threads and reordering, the last packet read is a later one.
  void MarkPosition(AVPacket* p);
  // One frame's duration in time-base units (1 when the frame rate is unknown).
  int64_t FrameTicks() const;
  // Gives a frame that the decoder handed out without a time the one after the previous
  // frame's.
  void GiveTime(AVFrame* f);
  // Decodes the keyframe `key` again with the packets after it, for the time a player
  // gives it; frame_ keeps the picture drained out before when that gives none.
  void TimeKeyframeInOrder(AVPacket* key, ReadBudget& budget);
  // Decodes one keyframe's packet on its own; nullptr when it gives no picture.
  AVFrame* DecodeAlone(AVPacket* p, ReadBudget& budget);

  SingleFileOpen single_open_;        // set on fmt_: outlives it
  std::optional<CountingFile> file_;  // fmt_ reads through it: outlives it
  FormatPtr fmt_;
  CodecPtr codec_;
  FramePtr frame_;
  std::optional<VideoPackets> packets_;
  AVStream* stream_ = nullptr;
  MovieInfo info_;
  bool draining_ = false;
  std::optional<MovieClock> clock_;
  double skip_before_ = -1e300;
  int64_t next_stamp_ = AV_NOPTS_VALUE;  // the time the next frame decoded in order follows
  // Files that seek by bytes: the least and most time and the most bytes between
  // neighbouring keyframes read so far (no bytes: none seen yet), and a keyframe's time.
  double key_gap_min_ = std::numeric_limits<double>::infinity();
  double key_gap_max_ = 0;
  int64_t key_bytes_ = 0;
  double key_phase_ = std::numeric_limits<double>::quiet_NaN();
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace quenvik::sheet
