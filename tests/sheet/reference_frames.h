// What the ffmpeg command line decodes, and what the sheet tool says it did, for comparing
// the two in tests.
#pragma once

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

}  // namespace quenvik::sheet::testing
