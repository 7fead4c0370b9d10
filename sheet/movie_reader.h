// Opens one movie, describes its video stream and hands out decoded video frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "av_handles.h"

namespace quenvik::sheet {

// Why a movie gets no sheet; what() is the reason printed after the path.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MovieInfo {
  std::string container;
  int64_t file_size = 0;
  double start = 0;     // video stream start, seconds
  double duration = 0;  // video stream length, seconds (0 when unknown)
  int width = 0;        // coded size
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

// Read allowance for one shot, so a broken file cannot keep the tool busy for ever.
struct ReadBudget {
  int packets = 0;
  int decode_errors = 0;
};

class MovieReader {
 public:
  // Throws MovieError with a reason fit for the user.
  MovieReader(const std::string& path, bool frame_threads);
  MovieReader(const MovieReader&) = delete;
  MovieReader& operator=(const MovieReader&) = delete;

  const MovieInfo& info() const { return info_; }

  // Moves to the keyframe at or before t (seconds, stream time). False if the file cannot seek.
  bool Seek(double t);
  // When set, the decoder drops every frame but keyframes (cheap forward skipping).
  void SetKeyframesOnly(bool on);
  // The next decoded frame, or nullptr at the end of the stream or when the budget is spent.
  // The frame stays valid until the next call.
  AVFrame* NextFrame(ReadBudget& budget);
  // Presentation time of a frame in seconds, NaN when it has none.
  double FrameTime(const AVFrame* f) const;
  // Blocking reads give up after this point in time.
  void SetDeadline(std::chrono::steady_clock::time_point t) { deadline_ = t; }
  // The last read stopped at the end of the file (not at a read error or the deadline).
  bool file_ended() const { return file_ended_; }

 private:
  static int Interrupt(void* self);
  void Describe();
  // Palette pictures get their palette once, with the file's first packet: kept here and
  // handed to the decoder again after every seek.
  void KeepPalette();
  // Back to the video stream's start (the file's beginning when that seek fails).
  void Rewind();
  // The video stream's length from the timestamps of the file's last packets, for streams
  // that state none: the container's length may be missing or belong to a longer stream.
  void MeasureLength(double container_start);

  FormatPtr fmt_;
  CodecPtr codec_;
  PacketPtr packet_;
  FramePtr frame_;
  AVStream* stream_ = nullptr;
  MovieInfo info_;
  std::vector<uint8_t> palette_;
  bool palette_due_ = false;
  bool draining_ = false;
  bool file_ended_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

std::string AvErrorText(int err);

}  // namespace quenvik::sheet
