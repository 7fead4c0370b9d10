// What FrameGrabber needs of a movie: seeking, its frames and keyframes in order with their
// times, what its index tells of its keyframes, and how reading ended. MovieReader is the
// real one.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "sheet/av_handles.h"
#include "sheet/movie_info.h"
#include "sheet/video_packets.h"  // ReadBudget

namespace quenvik::sheet {

class FrameSource {
 public:
  virtual ~FrameSource() = default;

  virtual const MovieInfo& Info() const = 0;
  // Share of the file read so far, 0 to 1.
  virtual double ReadShare() const = 0;

  // Moves to the keyframe at or before t (seconds, stream time). False if the file cannot seek.
  virtual bool Seek(double t) = 0;
  // The next keyframe at or after `after` (seconds), decoded on its own; nullptr at the end
  // of the stream or when the budget is spent. Valid until the next call.
  virtual AVFrame* NextKeyframe(ReadBudget& budget, double after) = 0;
  // The time of the next keyframe at or after `after`, read without decoding; NaN at the
  // end of the stream, when the budget is spent or when the keyframe has no time.
  virtual double NextKeyTime(ReadBudget& budget, double after) = 0;
  // Seeks go to byte positions (times are then movie times from a map of the file's clock).
  virtual bool SeeksByBytes() const = 0;
  // Files that seek by bytes: the byte position of the last keyframe at or before t; -1
  // when none is found.
  virtual int64_t KeyPositionBefore(double t, ReadBudget& budget) = 0;
  // Moves to a byte position; decoding starts at the first keyframe from there.
  virtual bool SeekToPosition(int64_t pos) = 0;
  // The next decoded frame in order, or nullptr at the end of the stream or when the budget
  // is spent. Valid until the next call.
  virtual AVFrame* NextFrame(ReadBudget& budget) = 0;
  // Frames before t that no later frame needs need not be handed out by NextFrame.
  virtual void SkipBefore(double t) = 0;
  // The time of the keyframe at or before t (after: at or after t) from the file's index;
  // NaN without an index or such a keyframe.
  virtual double IndexedKeyframe(double t, bool after = false) const = 0;
  // The keyframes' shown times from the file's index, ascending; empty without an index.
  virtual std::vector<double> IndexedKeyframes() const = 0;
  // How much later than its decoding time a keyframe read so far is shown, seconds.
  virtual double KeyDelay() const = 0;
  // Presentation time of a frame in seconds, NaN when it has none.
  virtual double FrameTime(const AVFrame* f) const = 0;
  // Blocking reads give up after this point in time.
  virtual void SetDeadline(std::chrono::steady_clock::time_point t) = 0;
  // The last read stopped at the end of the file (not at a read error or the deadline).
  virtual bool FileEnded() const = 0;
};

}  // namespace quenvik::sheet
