// ClockMap on clocks made up here: steady, wrapping, jumping forward and back, and sampled
// sparsely with a sampler that narrows the jumps down.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sheet/clock_map.h"

namespace quenvik::sheet {
namespace {

constexpr int64_t kMB = 1'000'000;
// 10 s per megabyte: 8 Mbit/s.
constexpr double kSecondsPerByte = 1e-5;
// Where a 33-bit clock of 90 kHz wraps to zero.
constexpr double kWrap = 8589934592.0 / 90000.0;

struct Probe {
  int64_t pos;
  double time;   // the packet's timestamp
  double movie;  // where a player shows it
};

struct MapCase {
  std::string name;
  std::vector<ClockSample> samples;
  double end_time;
  int64_t file_size;
  double duration;
  bool jumps;
  std::vector<Probe> probes;
};

TEST(ClockMap, PlacesPacketsOnTheMovieTime) {
  const std::vector<MapCase> cases = {
      {"steady clock from an offset",
       {{0, 100}, {kMB, 110}, {2 * kMB, 120}, {3 * kMB, 130}},
       130.04,
       3 * kMB + 188,
       30.04,
       false,
       {{0, 100, 0},
        {kMB / 2, 105, 5},
        {2 * kMB + kMB / 4, 122.5, 22.5},
        {3 * kMB, 130.02, 30.02}}},
      {"33-bit clock wraps to zero",
       {{0, kWrap - 24}, {kMB, kWrap - 14}, {2 * kMB, kWrap - 4}, {3 * kMB, 6}, {4 * kMB, 16}},
       16.04,
       4 * kMB + 188,
       40.04,
       true,
       // Before the wrap, on the far side of it before the next sample, and after.
       {{2 * kMB + 100'000, kWrap - 3, 21},
        {3 * kMB - 100'000, 5, 29},
        {3 * kMB + kMB / 2, 11, 35}}},
      {"glued recordings, clock jumps forward",
       {{0, 10}, {kMB, 20}, {2 * kMB, 30}, {3 * kMB, 5000}, {4 * kMB, 5010}},
       5010.04,
       4 * kMB + 188,
       40.04,
       true,
       {{kMB + kMB / 2, 25, 15},
        {2 * kMB + 400'000, 34, 24},
        // A packet of the second recording before the sample that first shows its clock.
        {2 * kMB + kMB / 2, 4995, 25},
        {3 * kMB + kMB / 2, 5005, 35},
        // A frame reordered to just before its sample's timestamp stays on that clock.
        {2 * kMB + 1000, 29.9, 19.9},
        // A timestamp on neither clock: its bytes' share.
        {2 * kMB + kMB / 2, 99999, 25}}},
      {"glued recordings, clock jumps back",
       {{0, 500}, {kMB, 510}, {2 * kMB, 520}, {3 * kMB, 3}, {4 * kMB, 13}},
       13.04,
       4 * kMB + 188,
       40.04,
       true,
       {{kMB + kMB / 2, 515, 15}, {3 * kMB - kMB / 4, 0.5, 27.5}, {3 * kMB + kMB / 2, 8, 35}}},
      {"jumps forth and back",
       {{0, 10}, {kMB, 20}, {2 * kMB, 9000}, {3 * kMB, 9010}, {4 * kMB, 50}, {5 * kMB, 60}},
       60.04,
       5 * kMB + 188,
       50.04,
       true,
       {{kMB + kMB / 2, 25, 15}, {2 * kMB + kMB / 2, 9005, 25}, {4 * kMB + kMB / 2, 55, 45}}},
      // A last timestamp far from the last sample's says nothing about the movie's end.
      {"end time far off",
       {{0, 10}, {kMB, 20}, {2 * kMB, 30}},
       5000,
       2 * kMB,
       20,
       false,
       {{kMB / 2, 15, 5}}},
      {"end time before the last sample",
       {{0, 10}, {kMB, 20}, {2 * kMB, 30}},
       25,
       2 * kMB,
       20,
       false,
       {}},
      {"end time unknown",
       {{0, 10}, {kMB, 20}, {2 * kMB, 30}},
       std::numeric_limits<double>::quiet_NaN(),
       2 * kMB,
       20,
       false,
       {}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ClockMap map(c.samples, c.end_time, c.file_size);
    EXPECT_NEAR(map.Duration(), c.duration, 1e-6);
    EXPECT_EQ(map.Jumps(), c.jumps);
    for (const Probe& p : c.probes) {
      EXPECT_NEAR(map.MovieTime(p.pos, p.time), p.movie, 1e-6) << "at byte " << p.pos;
    }
  }
}

TEST(ClockMap, FindsThePositionOfAMovieTime) {
  const ClockMap map({{0, 10}, {kMB, 20}, {2 * kMB, 30}, {3 * kMB, 5000}, {4 * kMB, 5010}}, 5010.04,
                     4 * kMB + 188);
  struct Case {
    double movie;
    int64_t pos;
  };
  for (const Case& c : {Case{0, 0}, Case{15, kMB + kMB / 2}, Case{25, 2 * kMB + kMB / 2},
                        Case{35, 3 * kMB + kMB / 2},
                        // Past the last sample the tail runs to the file's end.
                        Case{40.02, 4 * kMB + 94}, Case{-5, 0}, Case{1000, 4 * kMB + 188}}) {
    EXPECT_NEAR(static_cast<double>(map.PositionOf(c.movie)), static_cast<double>(c.pos), 1)
        << "movie time " << c.movie;
  }
}

// A file of recordings glued end to end, each with its own clock and bit rate; packets of
// 188 bytes, every one with a timestamp.
class GluedFile {
 public:
  struct Recording {
    int64_t start_pos;
    double start_time;
    double seconds_per_byte;
  };

  GluedFile(std::vector<Recording> recordings, int64_t size)
      : recordings_(std::move(recordings)), size_(size) {}

  int64_t size() const { return size_; }
  int64_t last_packet() const { return size_ - 188; }

  double Clock(int64_t pos) const { return At(pos, recordings_[Index(pos)].start_time); }
  // Where a player shows the packet at pos: the recordings one after another.
  double Movie(int64_t pos) const {
    double movie = 0;
    const size_t i = Index(pos);
    for (size_t k = 0; k < i; ++k) {
      movie += Length(k);
    }
    return At(pos, movie);
  }
  double Duration() const {
    double movie = 0;
    for (size_t k = 0; k < recordings_.size(); ++k) movie += Length(k);
    return movie;
  }
  ClockSample Sample(int64_t pos) const { return {pos, Clock(pos)}; }
  std::optional<ClockSample> NextSample(int64_t pos) const {
    const int64_t packet = (pos + 187) / 188 * 188;
    if (packet >= size_) return std::nullopt;
    ++samples_taken_;
    return Sample(packet);
  }
  int samples_taken() const { return samples_taken_; }

 private:
  size_t Index(int64_t pos) const {
    size_t i = 0;
    while (i + 1 < recordings_.size() && recordings_[i + 1].start_pos <= pos) ++i;
    return i;
  }
  double At(int64_t pos, double start) const {
    const Recording& r = recordings_[Index(pos)];
    return start + r.seconds_per_byte * static_cast<double>(pos - r.start_pos);
  }
  double Length(size_t k) const {
    const int64_t end = k + 1 < recordings_.size() ? recordings_[k + 1].start_pos : size_;
    return recordings_[k].seconds_per_byte * static_cast<double>(end - recordings_[k].start_pos);
  }

  std::vector<Recording> recordings_;
  int64_t size_;
  mutable int samples_taken_ = 0;
};

// Four samples over ten megabytes, the clock jumping somewhere between the second and the
// third, and the second recording at half the first's bit rate: the byte rate alone
// places everything after the jump half a minute off.
TEST(ClockMap, SamplerNarrowsASparselySampledJump) {
  const GluedFile file({{0, 10, kSecondsPerByte}, {4'300'000, 5000, 2 * kSecondsPerByte}},
                       10 * kMB);
  const std::vector<ClockSample> samples = {file.Sample(0), file.Sample(kMB), file.Sample(9 * kMB),
                                            file.Sample(file.last_packet())};
  const double end_time = file.Clock(file.last_packet()) + 188 * 2 * kSecondsPerByte;

  const ClockMap rough(samples, end_time, file.size());
  EXPECT_GT(rough.Duration() - file.Duration(), 20);

  const ClockMap map(samples, end_time, file.size(),
                     [&file](int64_t pos) { return file.NextSample(pos); });
  EXPECT_TRUE(map.Jumps());
  EXPECT_LT(file.samples_taken(), 40);
  // Only the last few ten kilobytes before the jump are placed by the byte rate.
  constexpr double kOff = 64 * 1024 * kSecondsPerByte;
  EXPECT_NEAR(map.Duration(), file.Duration(), kOff);
  for (const int64_t pos : {int64_t{500'000}, int64_t{4'000'000}, int64_t{4'400'000},
                            int64_t{6 * kMB}, int64_t{9'500'000}, file.last_packet()}) {
    EXPECT_NEAR(map.MovieTime(pos, file.Clock(pos)), file.Movie(pos), kOff) << "at byte " << pos;
    EXPECT_NEAR(static_cast<double>(map.PositionOf(file.Movie(pos))), static_cast<double>(pos),
                kOff / kSecondsPerByte)
        << "at byte " << pos;
  }
}

// A sampler that finds no timestamp, or only ones outside the stretch asked about, leaves the
// map as the samples alone make it.
TEST(ClockMap, SamplerFindingNothingUsefulChangesNothing) {
  const std::vector<ClockSample> samples = {{0, 10}, {kMB, 20}, {9 * kMB, 5000}, {10 * kMB, 5010}};
  const ClockMap plain(samples, 5010.04, 10 * kMB + 188);
  const std::vector<ClockMap::Sampler> samplers = {
      [](int64_t) { return std::optional<ClockSample>(); },
      [](int64_t) {
        return std::optional<ClockSample>(ClockSample{0, 10});
      },
      [](int64_t) {
        return std::optional<ClockSample>(ClockSample{10 * kMB, 5010});
      },
  };
  for (size_t i = 0; i < samplers.size(); ++i) {
    SCOPED_TRACE("sampler " + std::to_string(i));
    const ClockMap map(samples, 5010.04, 10 * kMB + 188, samplers[i]);
    EXPECT_DOUBLE_EQ(map.Duration(), plain.Duration());
    EXPECT_EQ(map.PositionOf(50), plain.PositionOf(50));
    EXPECT_DOUBLE_EQ(map.MovieTime(5 * kMB, 5003), plain.MovieTime(5 * kMB, 5003));
  }
}

}  // namespace
}  // namespace quenvik::sheet
