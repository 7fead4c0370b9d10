#include "sheet/frame_grabber.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "sheet/av_compat.h"
#include "sheet/info_text.h"
#include "sheet/movie_error.h"

namespace quenvik::sheet {
namespace {

// Keyframes are read without decoding what lies between them: a long group of pictures
// costs reading, not decoding.
constexpr int kKeyframePackets = 20000;
constexpr int kAccuratePackets = 12000;
constexpr auto kShotTimeLimit = std::chrono::seconds(30);
constexpr double kMaxSeekBack = 64;  // seconds
constexpr double kNever = std::numeric_limits<double>::infinity();
// A frame's score: this for not being blank, plus up to 1 for its detail.
constexpr double kPictureScore = 2;

}  // namespace

FrameGrabber::FrameGrabber(FrameSource& reader, const GrabSettings& settings)
    : reader_(reader),
      settings_(settings),
      held_(av_frame_alloc()),
      held_time_(std::numeric_limits<double>::quiet_NaN()),
      pending_(av_frame_alloc()),
      current_(av_frame_alloc()),
      previous_time_(-kNever),
      previous_point_(std::numeric_limits<double>::quiet_NaN()),
      decoded_until_(std::numeric_limits<double>::quiet_NaN()),
      last_key_(std::numeric_limits<double>::quiet_NaN()) {
  if (!held_ || !pending_ || !current_) throw MovieError("out of memory");
}

void FrameGrabber::ResetBest() { best_score_ = -1; }

double FrameGrabber::Overshoot() const {
  const double fps = reader_.Info().fps;
  return fps > 0 ? 1.5 / fps : 0.1;
}

double FrameGrabber::FreeFrom(double t) const {
  // Neighbouring shots keep a quarter of the points' spacing between them.
  const double spacing = std::isfinite(previous_point_) ? t - previous_point_ : 0;
  return previous_time_ + std::max(1e-3, spacing / 4);
}

double FrameGrabber::ForwardTarget(double t) const {
  if (settings_.accurate || !std::isfinite(previous_point_)) return t;
  // Like a keyframe before its point, a frame a quarter spacing before it stands for it:
  // forward decoding stops there, or as soon after the previous shot as the spacing allows
  // (past the point, where the previous shot looked past its limit for a picture).
  const double spacing = t - previous_point_;
  return std::max(FreeFrom(t), std::min(t, t - spacing / 4));
}

double FrameGrabber::SkipTo(double t, double margin) const {
  double to = t - margin;
  if (settings_.accurate) return to;
  // In the default mode a frame before FreeFrom cannot stand for the point (unless the movie
  // ends first): of those, only the ones later frames refer to are decoded. That also leaves
  // fewer pictures waiting in the decoder to be shown (at 4K, tens of megabytes each). A few
  // frames' margin, as packet times may be off a little.
  const double fps = reader_.Info().fps;
  const double admissible = std::min({t, FreeFrom(t), NearEnd()});
  if (std::isfinite(admissible)) to = std::max(to, admissible - (fps > 0 ? 3 / fps : 0.1));
  return to;
}

double FrameGrabber::SuccessorDue(double ft) const {
  const double fps = reader_.Info().fps;
  if (settings_.accurate || !(fps > 0) || !(ft < NearEnd()))
    return std::numeric_limits<double>::quiet_NaN();
  return ft + 1 / fps;
}

double FrameGrabber::FarSlack() const { return std::max(2.0, 0.05 * reader_.Info().duration); }

bool FrameGrabber::Consider(const AVFrame* f, const ShotRequest& r, bool pictures_only) {
  if (!scaler_.Convert(f, r.width, r.height, scratch_)) return false;
  const ShotQuality q = MeasureShot(scratch_);
  const bool blank = IsBlank(q, settings_.blank_fraction);
  const bool detailed = q.edge_density >= RequiredEdgeDensity(settings_.edge_level);
  // Not blank beats blank; then more detail wins.
  const double score = (blank ? 0 : kPictureScore) + std::min(1.0, q.edge_density * 10);
  if (score > best_score_ && !(blank && pictures_only)) {
    best_score_ = score;
    best_.Swap(scratch_);
    best_shot_.time = reader_.FrameTime(f);
    best_shot_.checks_passed = !blank && detailed;
  }
  return !blank && detailed;
}

void FrameGrabber::NoteKeyframe(const AVFrame* f, double ft) {
  if (!FrameIsKey(f) || !std::isfinite(ft)) return;
  if (std::isfinite(last_key_) && ft > last_key_)
    key_spacing_ = std::max(key_spacing_, ft - last_key_);
  last_key_ = ft;
}

void FrameGrabber::ForgetHeld() {
  av_frame_unref(held_.get());
  held_time_ = std::numeric_limits<double>::quiet_NaN();
  passed_frame_ = false;
}

double FrameGrabber::NearEnd() const {
  const MovieInfo& info = reader_.Info();
  return info.start + info.duration - 2 * FarSlack();
}

bool FrameGrabber::HeldMayStand(double t) const {
  const double held = reader_.FrameTime(held_.get());
  if (!std::isfinite(held)) return true;
  // -Z shows the frame on screen at the point, unless that is the previous shot's already.
  return settings_.accurate ? held > previous_time_ + 1e-6 : held >= FreeFrom(t);
}

bool FrameGrabber::CanContinueTo(double t) const {
  if (!in_sequence_ || !std::isfinite(decoded_until_)) return false;
  if (t < decoded_until_) return held_->buf[0] && reader_.FrameTime(held_.get()) <= t;
  const double key = reader_.IndexedKeyframe(t);
  if (std::isfinite(key)) return key <= decoded_until_;
  if (std::isfinite(last_key_) && key_spacing_ > 0) return t < last_key_ + key_spacing_;
  return t - decoded_until_ < 1.0;
}

AVFrame* FrameGrabber::NextInOrder(ReadBudget& budget) {
  if (pending_->buf[0]) {
    av_frame_unref(current_.get());
    av_frame_move_ref(current_.get(), pending_.get());
    return current_.get();
  }
  return reader_.NextFrame(budget);
}

AVFrame* FrameGrabber::KeyframeBefore(double t, ReadBudget& budget) {
  if (reader_.SeeksByBytes()) {
    // A byte seek lands near t on either side: the keyframe before t is looked for by
    // reading packets, without decoding them.
    const int64_t pos = reader_.KeyPositionBefore(t, budget);
    if (pos >= 0 ? !reader_.SeekToPosition(pos) : !reader_.Seek(t)) return nullptr;
  } else if (!reader_.Seek(t)) {
    return nullptr;
  }
  return reader_.NextKeyframe(budget, -kNever);
}

bool FrameGrabber::TryKeyframes(const ShotRequest& r, double seek_to) {
  const double t = r.point;
  // Out of sequence nothing decoded earlier is used again: full-size pictures held here would
  // only keep the decoder from reusing their memory.
  in_sequence_ = false;
  ForgetHeld();
  av_frame_unref(pending_.get());
  av_frame_unref(current_.get());
  ResetBest();
  const double limit = r.Limit();
  ReadBudget budget{kKeyframePackets, 0};
  AVFrame* f = KeyframeBefore(seek_to, budget);
  if (!f) return false;
  double ft = reader_.FrameTime(f);
  // A keyframe after the point stands for it up to half way to the next point.
  const double latest = std::max(seek_to > t ? limit : t, t + Overshoot());
  if (std::isfinite(ft)) {
    if (ft < FreeFrom(t)) {
      // The keyframe before the point is the previous shot's, or so close to it that the two
      // shots would show one moment: the one after the point stands for it only when it is
      // nearer to this point than to the next; otherwise the shot is decoded forward.
      f = reader_.NextKeyframe(budget, FreeFrom(t));
      if (!f) return false;
      ft = reader_.FrameTime(f);
      if (!(ft < std::max(limit, t + Overshoot()))) return false;
    } else if (t - ft > FarSlack() || ft > latest) {
      // A keyframe far before the time point (a long group of pictures, or a file cut off:
      // decoding up to it tells which), or a seek that went past the keyframe before the
      // point (files that seek by searching timestamps).
      return false;
    }
  }
  // Later candidates are spread over the time up to half way to the next point rather than
  // taken from the next few keyframes, which may all lie in the same dark moment.
  const double spacing = std::max(1e-3, (limit - t) / settings_.max_candidates);
  for (int tried = 1;; ++tried) {
    if (Consider(f, r)) return true;
    if (tried >= settings_.max_candidates) break;
    f = reader_.NextKeyframe(budget, std::isfinite(ft) ? ft + spacing : -kNever);
    if (!f) break;
    ft = reader_.FrameTime(f);
    if (std::isfinite(ft) && ft > limit) break;
  }
  return best_score_ >= 0;
}

bool FrameGrabber::TryKeyframeAfter(const ShotRequest& r) {
  const double t = r.point;
  in_sequence_ = false;
  ResetBest();
  ReadBudget budget{kKeyframePackets, 0};
  if (!reader_.Seek(t)) return false;
  AVFrame* f = reader_.NextKeyframe(budget, std::max(t, FreeFrom(t)));
  if (!f || !(reader_.FrameTime(f) < r.next)) return false;
  Consider(f, r);
  return best_score_ >= 0;
}

void FrameGrabber::LookFurther(const ShotRequest& r) {
  // A movie that starts black (or fades in slowly) would otherwise give blank shots where a
  // picture follows within the points' spacing. Only keyframes are decoded: a few at most,
  // spread like the candidates before them; the next shot keeps its distance from the one
  // found, which lies before the next point and so leaves it room up to its own limit.
  const double limit = r.Limit();
  if (!(r.next > limit)) return;
  in_sequence_ = false;
  ForgetHeld();
  av_frame_unref(pending_.get());
  av_frame_unref(current_.get());
  decoded_until_ = std::numeric_limits<double>::quiet_NaN();
  ReadBudget budget{kKeyframePackets, 0};
  if (!reader_.Seek(limit)) return;
  const double spacing = std::max(1e-3, (r.next - limit) / settings_.max_candidates);
  double after = limit + 1e-3;
  for (int tried = 0; tried < settings_.max_candidates; ++tried) {
    const AVFrame* f = reader_.NextKeyframe(budget, after);
    if (!f) return;
    const double ft = reader_.FrameTime(f);
    if (!std::isfinite(ft) || ft >= r.next) return;
    Consider(f, r, true);
    if (best_score_ >= kPictureScore) return;
    after = ft + spacing;
  }
}

void FrameGrabber::SeekForPass(double t, double from, bool to_key_position) {
  // Byte seeks land near their time: the keyframe before t is looked for by reading packets,
  // and decoding starts there.
  ReadBudget search{kKeyframePackets, 0};
  const int64_t key = to_key_position ? reader_.KeyPositionBefore(t, search) : -1;
  if (key >= 0) {
    reader_.SeekToPosition(key);
  } else {
    reader_.Seek(from);  // failing, decoding simply goes on from where the file stands
  }
  ForgetHeld();
  av_frame_unref(pending_.get());
  decoded_until_ = std::numeric_limits<double>::quiet_NaN();
}

FrameGrabber::PassEnd FrameGrabber::ForwardPass(const ShotRequest& r, double t,
                                                bool may_overshoot) {
  const double limit = r.Limit();
  // Later candidates are spread over the time up to the limit.
  const double spacing = std::max(1e-3, (limit - t) / settings_.max_candidates);
  ReadBudget budget{kAccuratePackets, 0};
  double next_candidate = t;
  int tried = 0;
  bool first = true;
  while (AVFrame* f = NextInOrder(budget)) {
    const double ft = reader_.FrameTime(f);
    if (std::isfinite(ft)) decoded_until_ = ft;
    NoteKeyframe(f, ft);
    if (first) {
      first = false;
      if (may_overshoot && std::isfinite(ft) && ft > t + Overshoot()) return PassEnd::kOvershot;
    }
    const AVFrame* pick = f;
    if (tried == 0) {
      // The frame on screen at t is the last one at or before it: held until a later one
      // shows up. With none before it (the movie's first frame), the first one after.
      if (std::isfinite(ft) && ft <= t + 1e-6) {
        passed_frame_ = true;
        held_time_ = ft;
        av_frame_unref(held_.get());
        // In the default mode a frame too close to the previous shot cannot stand for the
        // point, unless the movie ends before it: such frames are not held, so the decoder
        // can reuse their memory (a 4K picture is tens of megabytes). Nor is one whose
        // successor is due by t and takes its place. One whose successor is due after t is on
        // screen at t: it stands now, rather than being held while the decoder makes the
        // successor (one picture more for the decoder).
        const double due = SuccessorDue(ft);
        const bool replaced = due <= t + 1e-6;
        if (!replaced && (settings_.accurate || ft >= FreeFrom(t) || ft >= NearEnd()))
          av_frame_ref(held_.get(), f);
        // A frame that starts right at t is on screen there whatever follows it.
        if (ft < t - 1e-6) {
          if (!(due > t + 1e-6 && held_->buf[0] && HeldMayStand(t))) continue;
          pick = held_.get();
        }
      } else if (held_->buf[0] && std::isfinite(ft) && HeldMayStand(t)) {
        av_frame_ref(pending_.get(), f);  // looked at again as a later candidate
        pick = held_.get();
      }
      // Otherwise the frame on screen is the previous shot's (a stretch without frames), or
      // in the default mode too close to it: the first one after it stands for the point.
    } else {
      if (std::isfinite(ft) && ft < next_candidate - 1e-3) continue;
      if (std::isfinite(ft) && ft > limit) {
        av_frame_ref(pending_.get(), f);
        return PassEnd::kPastLimit;
      }
    }
    ++tried;
    if (Consider(pick, r)) return PassEnd::kFound;
    if (tried >= settings_.max_candidates) return PassEnd::kOutOfCandidates;
    const double pt = reader_.FrameTime(pick);
    next_candidate = (std::isfinite(pt) ? pt : next_candidate) + spacing;
  }
  // At the end of the stream the decoder is drained: the next shot seeks.
  in_sequence_ = false;
  return tried == 0 ? PassEnd::kEndedBeforePoint : PassEnd::kOutOfCandidates;
}

FrameGrabber::Retry FrameGrabber::RetryAfter(PassEnd end, bool went_back, bool landed_at_end,
                                             bool overshot_before, bool at_point) {
  // Files that seek by searching timestamps (MPEG program and transport streams) may land
  // past the keyframe before t, or past the last keyframe: seek ever earlier until decoding
  // starts at or before t.
  if (end == PassEnd::kOvershot) return Retry::kFurtherBack;
  if (end != PassEnd::kEndedBeforePoint) return Retry::kNone;
  if (went_back && landed_at_end) return Retry::kFurtherBack;
  // Going back ran into a damaged stretch that the first seek had skipped: the picture
  // after the time point is the closest there is.
  if (overshot_before && !at_point) return Retry::kAtPoint;
  return Retry::kNone;
}

void FrameGrabber::TakeLastBefore(const ShotRequest& r, double point) {
  // The stream ended before the time point. Just short of it (a length slightly off), the
  // last frame is the closest there is; far short of it, the file is cut off.
  const double held_time = held_time_;
  // Out of budget before the time point (a very long group of pictures), the frame reached
  // is the closest there is too.
  if (reader_.FileEnded() && std::isfinite(held_time) && point - held_time > FarSlack()) {
    const std::string after = FormatClock(held_time - reader_.Info().origin);
    // Reading stopped well before the file's end: the data is damaged there.
    if (reader_.ReadShare() < 0.9) {
      throw MovieError("damaged: reading stops at " +
                       std::to_string(static_cast<int>(reader_.ReadShare() * 100)) +
                       " % of the file, no picture after " + after);
    }
    throw MovieCutOff("the movie ends early (cut off): no picture after " + after, held_time);
  }
  if (held_->buf[0]) Consider(held_.get(), r);
}

bool FrameGrabber::TryAccurate(const ShotRequest& r, double t) {
  const double point = std::max(t, r.point);
  const double fps = reader_.Info().fps;
  const double skip_margin = fps > 0 ? std::max(0.5, 3 / fps) : 1.0;
  bool carry_on = CanContinueTo(t);
  // A byte seek lands near its time, not on the keyframe before it: start a group of
  // pictures earlier.
  const bool by_bytes = reader_.SeeksByBytes();
  const double first_back = by_bytes ? std::max(1.0, key_spacing_) : 0;
  bool overshot_before = false, at_point = false;
  for (double back = first_back;; back = back == 0 ? 1 : back * 4) {
    // The last try seeks to before the stream's start: a seek to the start itself may land
    // past its first keyframe too.
    const double from = at_point ? t : t - back;
    const bool can_go_back =
        !carry_on && !at_point && back < kMaxSeekBack && from >= reader_.Info().start;
    if (!carry_on) SeekForPass(t, from, by_bytes && back == first_back && !at_point);
    carry_on = false;
    in_sequence_ = true;
    reader_.SkipBefore(SkipTo(t, skip_margin));
    ResetBest();
    const PassEnd end = ForwardPass(r, t, can_go_back);
    if (end == PassEnd::kFound) return true;
    // After a seek held_ starts empty and takes every frame before the point, and any other
    // frame counts as tried: a pass that ended before the point with held_ empty decoded
    // nothing at all.
    const bool landed_at_end = !passed_frame_ && reader_.FileEnded();
    switch (RetryAfter(end, can_go_back, landed_at_end, overshot_before, at_point)) {
      case Retry::kFurtherBack:
        overshot_before = overshot_before || end == PassEnd::kOvershot;
        continue;
      case Retry::kAtPoint:
        at_point = true;
        continue;
      case Retry::kNone:
        break;
    }
    if (end == PassEnd::kEndedBeforePoint && passed_frame_) TakeLastBefore(r, point);
    return best_score_ >= 0;
  }
}

void FrameGrabber::Plan(const std::vector<double>& points, double end) {
  plan_.clear();
  planned_points_ = points;
  shots_taken_ = 0;
  if (settings_.accurate || reader_.SeeksByBytes()) return;
  // An index holds decoding times; the first keyframe's packet tells how much later
  // keyframes are shown.
  ReadBudget look{kKeyframePackets, 0};
  in_sequence_ = false;
  if (reader_.Seek(reader_.Info().start)) reader_.NextKeyTime(look, -kNever);
  ShotPlanInput in;
  in.points = points;
  in.end = end;
  in.keyframes = reader_.IndexedKeyframes();
  in.fps = reader_.Info().fps > 0 ? reader_.Info().fps : 25;
  in.far_slack = FarSlack();
  plan_ = PlanShots(in);
}

bool FrameGrabber::KeyframeStandsFor(const ShotRequest& r, double& seek_to) {
  const double t = r.point;
  seek_to = t;
  const bool can_continue = CanContinueTo(t);
  if (can_continue) {
    // The keyframe before t is behind the decoder, which is decoding forward from it: go on,
    // unless another keyframe comes before the following point. (An index holds decoding
    // times: a keyframe is shown a little later.)
    const double key_after = reader_.IndexedKeyframe(t, true) + reader_.KeyDelay();
    const double guess =
        key_spacing_ > 0 && std::isfinite(last_key_) ? last_key_ + key_spacing_ : kNever;
    return (std::isfinite(key_after) ? key_after : guess) < r.next;
  }
  if (reader_.SeeksByBytes()) return true;
  // The keyframes' times from their packets, read without decoding: whether the point has
  // a keyframe of its own is known before any is decoded, so none is decoded only to be
  // passed over for forward decoding (a 4K keyframe costs as much as several other frames).
  ReadBudget look{kKeyframePackets, 0};
  in_sequence_ = false;
  const double before = reader_.Seek(t) ? reader_.NextKeyTime(look, -kNever) : kNever;
  if (!std::isfinite(before)) return true;  // nothing to go by: the keyframes are decoded
  if (t - before > FarSlack() || before > t + Overshoot()) return false;
  if (before < FreeFrom(t)) {
    const double after = reader_.NextKeyTime(look, FreeFrom(t));
    if (!(std::isfinite(after) && after < std::max(r.Limit(), t + Overshoot()))) return false;
    seek_to = after;
  }
  return true;
}

GrabbedShot FrameGrabber::Grab(const ShotRequest& request, RgbImage& out) {
  ShotRequest r = request;
  const double t = r.point;
  r.next = std::max(r.next, t);
  reader_.SetDeadline(std::chrono::steady_clock::now() + kShotTimeLimit);
  best_shot_ = GrabbedShot{};
  const size_t index = shots_taken_++;
  bool keyframes = false;
  double seek_to = t;
  double forward_to = ForwardTarget(t);
  if (index < plan_.size() && index < planned_points_.size() && planned_points_[index] == t) {
    // The plan's keyframe, checked as it is decoded; forward decoding where none fits.
    const ShotChoice& c = plan_[index];
    keyframes = !c.forward;
    seek_to = c.keyframe;
    if (c.forward) forward_to = std::max(c.time, FreeFrom(t));
  } else if (!settings_.accurate) {
    keyframes = KeyframeStandsFor(r, seek_to);
  }
  // Last, for a damaged stretch: the first keyframe after the point that decodes.
  const bool ok =
      (keyframes && TryKeyframes(r, seek_to)) || TryAccurate(r, forward_to) || TryKeyframeAfter(r);
  if (!ok) throw MovieError("cannot decode a frame near " + FormatClock(t - reader_.Info().origin));
  if (best_score_ < kPictureScore) LookFurther(r);
  previous_point_ = t;
  if (std::isfinite(best_shot_.time) && best_shot_.time < previous_time_ - 1e-6 &&
      last_shot_.Width() > 0) {
    // Fewer frames than points: the shots repeat in order, never going back in time.
    out = last_shot_;
    return last_grabbed_;
  }
  if (std::isfinite(best_shot_.time)) previous_time_ = best_shot_.time;
  out.Swap(best_);
  last_shot_ = out;
  last_grabbed_ = best_shot_;
  return best_shot_;
}

}  // namespace quenvik::sheet
