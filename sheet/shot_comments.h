// The sheet's shot record (base/shot_record.h) for a planned layout: every shot's rectangle
// and the time of the frame it shows.
#pragma once

#include <string>
#include <vector>

#include "sheet/sheet_layout.h"

namespace quenvik::sheet {

// The JPEG comments that record the shots of `layout`, shot i showing the frame at
// seconds[i] from the movie's start (one shot per entry). Empty when the record would be too
// long to keep.
std::vector<std::string> ShotComments(const SheetLayout& layout,
                                      const std::vector<double>& seconds);

}  // namespace quenvik::sheet
