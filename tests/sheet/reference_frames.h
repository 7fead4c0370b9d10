// What the ffmpeg command line decodes, and what the sheet tool says it did, for comparing
// the two in tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sheet_test_support.h"

namespace quenvik::sheet::testing {

// The frame the ffmpeg command line shows at `seconds` from the movie's start (the first
// frame at or after it, decoding from the beginning), scaled to width x height (area averaging, as
// the tool does).
std::optional<Picture> FfmpegFrame(const std::string& movie, double seconds, int width, int height);

// One "shot" line of the tool's -v log.
struct ShotLine {
  double point = 0;       // the time point, stream time
  double frame_time = 0;  // the frame's own time, stream time
  std::string stamp;      // as drawn on the shot
};
// The shot lines of a -v log, in order, and the start the first line reports.
std::vector<ShotLine> ShotLines(const std::string& log);
double ReportedStart(const std::string& log);

// The region of one shot as a picture of its own.
Picture Crop(const Picture& p, const Rect& r);
// Mean absolute difference per channel of two pictures of the same size (the smaller one's),
// inside a small border, at the best of the alignments shifted by up to a pixel.
double PictureDifference(const Picture& a, const Picture& b);

// Expects the shot at `rect` of `sheet` to be the frame ffmpeg shows `at` seconds into the
// movie: closer than `tolerance` to it, and clearly closer to it than to the frame 0.2 s later.
void ExpectShotIsFrameAt(const Picture& sheet, const Rect& rect, const std::string& movie,
                         double at, double tolerance, size_t shot_number);

}  // namespace quenvik::sheet::testing
