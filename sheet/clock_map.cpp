/*
 * Builds and queries a two-way map between byte positions and movie time from clock samples taken
 * at ascending byte positions. The constructor first takes the median seconds per byte over the
 * forward-running stretches. It can then add samples to narrow each jump, and it sums movie time
 * per sample in movie_: a continuous stretch adds its timestamp difference, and a jump adds its
 * bytes at the median rate. Continuous depends on seconds_per_byte_, so NarrowJumps must run after
 * the rate is set. MovieTime and PositionOf both need samples_ sorted by position and movie_
 * parallel to it.
 */
#include "sheet/clock_map.h"

#include <algorithm>
#include <cmath>

namespace quenvik::sheet {

ClockMap::ClockMap(std::vector<ClockSample> samples, double end_time, int64_t file_size,
                   const Sampler& sample_at)
    : samples_(std::move(samples)), file_size_(std::max<int64_t>(1, file_size)) {
  // With no samples, a single sample at position 0, time 0 keeps samples_.back() and movie_[0]
  // valid.
  if (samples_.empty()) samples_.push_back({0, 0});
  // The usual byte rate: the median over the stretches where the clock runs forward.
  std::vector<double> rates;
  for (size_t k = 0; k + 1 < samples_.size(); ++k) {
    const double dt = samples_[k + 1].time - samples_[k].time;
    const int64_t db = samples_[k + 1].pos - samples_[k].pos;
    if (dt > 0 && db > 0) rates.push_back(dt / static_cast<double>(db));
  }
  if (!rates.empty()) {
    // For an even count this takes the upper of the two middle values, e.g. {1,2,3,4} gives 3;
    // with no rates seconds_per_byte_ stays 0, so only steps of at most 10 seconds count as
    // continuous.
    std::nth_element(rates.begin(), rates.begin() + rates.size() / 2, rates.end());
    seconds_per_byte_ = rates[rates.size() / 2];
  }
  if (sample_at) NarrowJumps(sample_at);
  movie_.assign(samples_.size(), 0);
  for (size_t k = 0; k + 1 < samples_.size(); ++k) {
    const bool on = Continuous(samples_[k], samples_[k + 1]);
    if (!on) jumps_ = true;
    const double dt = samples_[k + 1].time - samples_[k].time;
    const int64_t db = samples_[k + 1].pos - samples_[k].pos;
    // Example at 1e-5 s per byte: samples (0, 100 s) and (1000000, 105 s) expect 10 s, and 5 <=
    // 90, so 5 s is added; at 5000 s instead the step is a jump and adds 10 s.
    movie_[k + 1] = movie_[k] + (on ? dt : seconds_per_byte_ * static_cast<double>(db));
  }
  const ClockSample& last = samples_.back();
  const double tail = std::isfinite(end_time) ? end_time - last.time : 0;
  // The last frame's end counts only within a minute after the last sample; a NaN or negative tail
  // ends the duration at that sample.
  duration_ = movie_.back() + (tail >= 0 && tail < 60 ? tail : 0);
}

void ClockMap::NarrowJumps(const Sampler& sample_at) {
  constexpr int64_t kNarrow = 64 << 10;
  constexpr int kMaxSteps = 200;
  int steps = 0;
  // kMaxSteps bounds the sampler calls over the whole file, not per jump.
  for (size_t k = 0; k + 1 < samples_.size() && steps < kMaxSteps;) {
    const ClockSample a = samples_[k], b = samples_[k + 1];
    if (Continuous(a, b) || b.pos - a.pos <= kNarrow) {
      ++k;
      continue;
    }
    ++steps;
    const std::optional<ClockSample> mid = sample_at(a.pos + (b.pos - a.pos) / 2);
    // The sampler returns the first packet at or after the midpoint; a result outside (a, b) would
    // break the ascending order, so the pair is left as it is.
    if (!mid || mid->pos <= a.pos || mid->pos >= b.pos) {
      ++k;
      continue;
    }
    // k stays on a, so the next round tests a..mid; after ++k it tests mid..b, halving the gap
    // until it is continuous or within kNarrow.
    samples_.insert(samples_.begin() + static_cast<std::ptrdiff_t>(k) + 1, *mid);
    // The jump lies in whichever half the clock does not run through.
    if (Continuous(a, *mid)) ++k;
  }
}

bool ClockMap::Continuous(double from, double to, int64_t bytes) const {
  const double dt = to - from;
  // This also rejects a NaN difference.
  if (!(dt >= 0)) return false;
  // Bit rates vary several times over within a movie; a jump of the clock is far larger.
  const double expected = seconds_per_byte_ * static_cast<double>(bytes);
  // Example: an expected 2 s allows up to 26 s.
  return dt <= 8 * expected + 10;
}

double ClockMap::MovieTime(int64_t pos, double t) const {
  const auto after = std::upper_bound(samples_.begin(), samples_.end(), pos,
                                      [](int64_t p, const ClockSample& s) { return p < s.pos; });
  // The last sample at or before pos; a position before the first sample uses sample 0.
  const size_t k =
      after == samples_.begin() ? 0 : static_cast<size_t>(after - samples_.begin()) - 1;
  const ClockSample& a = samples_[k];
  const int64_t next_pos = k + 1 < samples_.size() ? samples_[k + 1].pos : file_size_;
  // On the clock of the sample before, or of the one after (a jump lies in between).
  if (Continuous(a.time, t, pos - a.pos) || (t < a.time && a.time - t < 5)) {
    return movie_[k] + (t - a.time);
  }
  if (k + 1 < samples_.size() && Continuous(t, samples_[k + 1].time, next_pos - pos)) {
    return movie_[k + 1] - (samples_[k + 1].time - t);
  }
  // Neither clock fits, so the time is interpolated from bytes at the usual rate.
  return movie_[k] + seconds_per_byte_ * static_cast<double>(pos - a.pos);
}

int64_t ClockMap::PositionOf(double m) const {
  size_t k = 0;
  while (k + 1 < movie_.size() && movie_[k + 1] <= m) ++k;
  const double from = movie_[k];
  const double to = k + 1 < movie_.size() ? movie_[k + 1] : duration_;
  const int64_t a = samples_[k].pos;
  const int64_t b = k + 1 < samples_.size() ? samples_[k + 1].pos : file_size_;
  // Clamping keeps a time past the duration at the stretch's end; example: m halfway from
  // movie_[k] to movie_[k+1] gives a + (b - a) / 2.
  const double share = to > from ? std::clamp((m - from) / (to - from), 0.0, 1.0) : 0.0;
  return a + static_cast<int64_t>(share * static_cast<double>(b - a));
}

}  // namespace quenvik::sheet
