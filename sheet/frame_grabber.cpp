#include "frame_grabber.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "info_text.h"

namespace quenvik::sheet {
namespace {

constexpr int kKeyframePackets = 4000;
constexpr int kAccuratePackets = 12000;
constexpr auto kShotTimeLimit = std::chrono::seconds(30);
constexpr double kMaxSeekBack = 64;  // seconds

}  // namespace

FrameGrabber::FrameGrabber(MovieReader& reader, const GrabSettings& settings)
    : reader_(reader),
      settings_(settings),
      held_(av_frame_alloc()),
      previous_time_(-std::numeric_limits<double>::infinity()) {
  if (!held_) throw MovieError("out of memory");
}

void FrameGrabber::ResetBest() { best_score_ = -1; }

double FrameGrabber::Overshoot() const {
  const double fps = reader_.info().fps;
  return fps > 0 ? 1.5 / fps : 0.1;
}

double FrameGrabber::FarSlack() const { return std::max(2.0, 0.05 * reader_.info().duration); }

bool FrameGrabber::Consider(const AVFrame* f, int width, int height, RgbImage& out,
                            GrabbedShot& shot) {
  if (!scaler_.Convert(f, width, height, scratch_)) return false;
  const ShotQuality q = MeasureShot(scratch_);
  const bool blank = IsBlank(q, settings_.blank_fraction);
  const bool detailed = q.edge_density >= RequiredEdgeDensity(settings_.edge_level);
  // Not blank beats blank; then more detail wins.
  const double score = (blank ? 0 : 2) + std::min(1.0, q.edge_density * 10);
  if (score > best_score_) {
    best_score_ = score;
    out.swap(scratch_);
    shot.time = reader_.FrameTime(f);
    shot.checks_passed = !blank && detailed;
  }
  return !blank && detailed;
}

bool FrameGrabber::TryKeyframes(double t, double limit, int width, int height, RgbImage& out,
                                GrabbedShot& shot) {
  reader_.SetKeyframesOnly(true);
  ResetBest();
  if (!reader_.Seek(t)) return false;
  ReadBudget budget{kKeyframePackets, 0};
  // Later candidates are spread over the time up to the limit rather than taken from the
  // next few keyframes, which may all lie in the same dark moment.
  const double spacing = std::max(0.0, (limit - t) / settings_.max_candidates);
  double next_candidate = -std::numeric_limits<double>::infinity();
  int tried = 0;
  while (AVFrame* f = reader_.NextFrame(budget)) {
    const double ft = reader_.FrameTime(f);
    if (std::isfinite(ft)) {
      if (tried == 0) {
        // The first keyframe stands for the time point, or the shot is decoded to it:
        // - the keyframe of the previous shot again needs decoding to this one's own time;
        // - a keyframe far before the time point: decoding up to it also tells a long group
        //   of pictures from a file that is cut off;
        // - the seek went past the keyframe before the time point (files that seek by
        //   searching timestamps): decoding from an earlier point finds the picture.
        if (ft <= previous_time_ + 1e-6 || t - ft > FarSlack() || ft > t + Overshoot())
          return false;
      } else {
        if (ft < next_candidate) continue;
        if (ft > limit) break;
      }
    }
    ++tried;
    if (Consider(f, width, height, out, shot)) return true;
    if (tried >= settings_.max_candidates) break;
    if (std::isfinite(ft)) next_candidate = ft + spacing;
  }
  return best_score_ >= 0;
}

bool FrameGrabber::TryAccurate(double t, double limit, int width, int height, RgbImage& out,
                               GrabbedShot& shot) {
  reader_.SetKeyframesOnly(false);
  const double start = reader_.info().start;
  // Later candidates are spread over the time up to the limit.
  const double spacing = std::max(0.0, (limit - t) / settings_.max_candidates);
  // Files that seek by searching timestamps (MPEG program and transport streams) may land
  // past the keyframe before t, or past the last keyframe: seek ever earlier until decoding
  // starts at or before t.
  bool overshot_before = false, plain = false;
  for (double back = 0;; back = back == 0 ? 1 : back * 4) {
    // The last try seeks to before the stream's start: a seek to the start itself may land
    // past its first keyframe too.
    const double from = plain ? t : t - back;
    const bool can_go_back = !plain && back < kMaxSeekBack && from >= start;
    reader_.Seek(from);  // failing, decoding simply goes on from where the file stands
    av_frame_unref(held_.get());
    ResetBest();
    ReadBudget budget{kAccuratePackets, 0};
    double next_candidate = t;
    int tried = 0;
    bool first = true, overshot = false;
    while (AVFrame* f = reader_.NextFrame(budget)) {
      const double ft = reader_.FrameTime(f);
      if (first) {
        first = false;
        if (can_go_back && std::isfinite(ft) && ft > t + Overshoot()) {
          overshot = true;
          break;
        }
      }
      const bool before = std::isfinite(ft) && ft < next_candidate - 1e-3;
      if (before) {
        if (tried == 0) {
          av_frame_unref(held_.get());
          av_frame_ref(held_.get(), f);
        }
        continue;
      }
      if (tried > 0 && std::isfinite(ft) && ft > limit) break;
      ++tried;
      if (Consider(f, width, height, out, shot)) return true;
      if (tried >= settings_.max_candidates) break;
      next_candidate = (std::isfinite(ft) ? ft : next_candidate) + std::max(spacing, 1e-3);
    }
    if (overshot) {
      overshot_before = true;
      continue;
    }
    if (first && can_go_back && reader_.file_ended()) continue;
    // Going back ran into a damaged stretch that the first seek had skipped: the picture
    // after the time point is the closest there is.
    if (tried == 0 && overshot_before && !plain) {
      plain = true;
      continue;
    }
    // The stream ended before the time point. Just short of it (a length slightly off), the
    // last frame is the closest there is; far short of it, the file is cut off.
    if (tried == 0 && held_->buf[0]) {
      const double held_time = reader_.FrameTime(held_.get());
      // Out of budget before the time point (a very long group of pictures), the frame
      // reached is the closest there is too.
      if (reader_.file_ended() && std::isfinite(held_time) && t - held_time > FarSlack()) {
        throw MovieError("the movie ends early (truncated?): no picture after " +
                         FormatClock(held_time));
      }
      Consider(held_.get(), width, height, out, shot);
    }
    return best_score_ >= 0;
  }
}

GrabbedShot FrameGrabber::Grab(double t, double limit, int width, int height, RgbImage& out) {
  GrabbedShot shot;
  limit = std::max(limit, t);
  reader_.SetDeadline(std::chrono::steady_clock::now() + kShotTimeLimit);
  const bool ok = (!settings_.accurate && TryKeyframes(t, limit, width, height, out, shot)) ||
                  TryAccurate(t, limit, width, height, out, shot);
  if (!ok) throw MovieError("cannot decode a frame near " + FormatClock(t));
  if (std::isfinite(shot.time)) previous_time_ = shot.time;
  return shot;
}

}  // namespace quenvik::sheet
