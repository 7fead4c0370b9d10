/*
 * Builds the scripted timeline once in the constructor and serves it through a position index into
 * it. Seek sets that position at a keyframe chosen by the script's rule. Read charges a packet to
 * the budget and detects the end, and NextFrame, NextKeyframe and NextKeyTime step forward through
 * Read. Decode points one reusable output frame at either the detailed or the blank picture.
 * Keyframe times are also kept in their own list, which the index lookups use only when the script
 * marks the file as indexed.
 */
#include "scripted_frame_source.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "sheet/av_compat.h"

namespace quenvik::sheet::testing {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// NaN is the "no answer" value for times.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A grey picture, or a checkerboard of 4-pixel squares (detail everywhere).
FramePtr Picture(bool checkerboard) {
  FramePtr f(av_frame_alloc());
  if (!f) throw std::bad_alloc();
  f->format = AV_PIX_FMT_YUV420P;
  f->width = kWidth;
  f->height = kHeight;
  if (av_frame_get_buffer(f.get(), 0) < 0) throw std::runtime_error("av_frame_get_buffer");
  // The luma plane holds 128, or the checkerboard: pixel (5,2) lies in square (1,0), whose odd sum
  // gives 220. Both chroma planes are half size under YUV420P and set to a neutral 128.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      f->data[0][y * f->linesize[0] + x] = !checkerboard ? 128 : ((x / 4 + y / 4) % 2 ? 220 : 30);
  }
  for (int plane = 1; plane < 3; ++plane) {
    for (int y = 0; y < kHeight / 2; ++y)
      std::fill_n(f->data[plane] + y * f->linesize[plane], kWidth / 2, 128);
  }
  return f;
}

}  // namespace

ScriptedFrameSource::ScriptedFrameSource(const FrameScript& script)
    : script_(script), detailed_(Picture(true)), blank_(Picture(false)), out_(av_frame_alloc()) {
  if (!out_) throw std::bad_alloc();
  info_.duration = script.duration;
  info_.fps = script.fps;
  info_.width = kWidth;
  info_.height = kHeight;
  const double until = script.frames_until >= 0 ? script.frames_until : script.duration;
  // The step is rounded to whole milliseconds: 25 fps gives 40 ms, and 30 fps gives 33 ms, so
  // timestamps drift slightly from the exact rate. keyframe_every must round to at least 1 ms,
  // since key_ms is used as a divisor.
  const auto step_ms = static_cast<int64_t>(std::lround(1000 / script.fps));
  const auto key_ms = static_cast<int64_t>(std::lround(script.keyframe_every * 1000));
  // At 25 fps and 60 s, this gives ms 0 to 59960, which is 1500 frames. The 1e-6 keeps any frame
  // from starting exactly at `until`.
  for (int64_t ms = 0; ms < until * 1000 - 1e-6; ms += step_ms) {
    const double t = ms / 1000.0;
    const bool blank = std::any_of(script.blank.begin(), script.blank.end(),
                                   [t](const auto& s) { return t >= s.first && t < s.second; });
    // A frame is a keyframe when it is the first at or past a multiple of key_ms. With 33 ms steps
    // and 10 s spacing, 9999 is not one, but 10032 is, since 32 < 33.
    const bool key = ms % key_ms < step_ms;
    frames_.push_back({ms, key, blank});
    if (key) keys_.push_back(t);
  }
}

double ScriptedFrameSource::ReadShare() const {
  if (ended_) return script_.read_share_at_end;
  // After the end, the script decides the value. Otherwise it is the share of frames already
  // passed, or 1 for an empty timeline.
  return frames_.empty() ? 1 : static_cast<double>(pos_) / frames_.size();
}

bool ScriptedFrameSource::Seek(double t) {
  ++seeks_;
  ended_ = false;
  // A keyframe's place: the last one at or before t, or with seeks_past the first at or after.
  size_t found = script_.seeks_past ? frames_.size() : 0;
  for (size_t i = 0; i < frames_.size(); ++i) {
    if (!frames_[i].key) continue;
    const double ft = frames_[i].ms / 1000.0;
    if (script_.seeks_past && ft >= t) {
      found = i;
      break;
    }
    if (!script_.seeks_past && ft <= t) found = i;
  }
  pos_ = found;
  return true;
}

bool ScriptedFrameSource::Read(ReadBudget& budget) {
  // A spent budget returns false without setting ended_, so only FileEnded tells it apart from the
  // end of the file.
  if (budget.packets <= 0) return false;
  --budget.packets;
  if (pos_ >= frames_.size()) {
    ended_ = true;
    return false;
  }
  return true;
}

AVFrame* ScriptedFrameSource::Decode(const Frame& f) {
  ++decoded_;
  // Dropping the old reference first means the pointer returned earlier now shows the new frame.
  // pts is in milliseconds, which FrameTime divides back.
  av_frame_unref(out_.get());
  if (av_frame_ref(out_.get(), f.blank ? blank_.get() : detailed_.get()) < 0) return nullptr;
  out_->pts = f.ms;
  SetFrameIsKey(out_.get(), f.key);
  return out_.get();
}

AVFrame* ScriptedFrameSource::NextFrame(ReadBudget& budget) {
  return Read(budget) ? Decode(frames_[pos_++]) : nullptr;
}

AVFrame* ScriptedFrameSource::NextKeyframe(ReadBudget& budget, double after) {
  while (Read(budget)) {
    // Every frame passed over costs a packet. If the budget runs out, the position stays just past
    // the last frame read.
    const Frame& f = frames_[pos_++];
    if (f.key && f.ms / 1000.0 >= after) return Decode(f);
  }
  return nullptr;
}

double ScriptedFrameSource::NextKeyTime(ReadBudget& budget, double after) {
  while (Read(budget)) {
    const Frame& f = frames_[pos_++];
    if (f.key && f.ms / 1000.0 >= after) return f.ms / 1000.0;
  }
  return kNaN;
}

double ScriptedFrameSource::IndexedKeyframe(double t, bool after) const {
  if (!script_.indexed) return kNaN;
  if (after) {
    // With after set, this finds the first key at or after t. Otherwise it finds the last key at
    // or before t. With keys 0, 10 and 20, t = 15 gives 20 and 10 respectively, and t = -1 without
    // after gives NaN.
    const auto k = std::lower_bound(keys_.begin(), keys_.end(), t);
    return k != keys_.end() ? *k : kNaN;
  }
  const auto k = std::upper_bound(keys_.begin(), keys_.end(), t);
  return k != keys_.begin() ? *(k - 1) : kNaN;
}

std::vector<double> ScriptedFrameSource::IndexedKeyframes() const {
  return script_.indexed ? keys_ : std::vector<double>{};
}

double ScriptedFrameSource::FrameTime(const AVFrame* f) const {
  return f->pts == AV_NOPTS_VALUE ? kNaN : f->pts / 1000.0;
}

}  // namespace quenvik::sheet::testing
