// The lines of text above the grid and the time stamps.
#pragma once

#include <string>
#include <vector>

#include "sheet/movie_info.h"

namespace quenvik::sheet {

// h:mm:ss rounded down, as players show the position; with tenths h:mm:ss.d rounded to the
// nearest tenth (frames 0.08 s apart read 0.2 and 0.3). Negative or unknown times show as
// 0:00:00.
std::string FormatClock(double seconds, bool tenths = false);

// File name, size, duration, picture, frame rate, codecs and bit rate.
std::vector<std::string> InfoLines(const std::string& movie_path, const MovieInfo& info,
                                   int display_width, int display_height);

}  // namespace quenvik::sheet
