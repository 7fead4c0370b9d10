// Is a shot worth showing? Blank and detail measures on the small RGB shot.
#pragma once

#include "sheet/image.h"

namespace quenvik::sheet {

struct ShotQuality {
  double uniform_share = 0;  // largest share of pixels near one colour, 0 to 1
  double edge_density = 0;   // share of pixels on a clear edge, 0 to 1
};

ShotQuality MeasureShot(const RgbImage& shot);

// Blank: more than `fraction` of the pixels near one colour; at 1 only wholly uniform
// pictures; above 1 never.
bool IsBlank(const ShotQuality& q, double fraction);

// The edge density a shot needs at detection level 0 (none) to 12.
double RequiredEdgeDensity(int level);

}  // namespace quenvik::sheet
