/*
 * Turns a planned layout and each shot's time into the JPEG comments of the shot record. The
 * record holds the sheet's size and, for each entry of seconds, the rectangle that ShotX and ShotY
 * place plus that time, and FormatShotRecord then formats it.
 */
#include "sheet/shot_comments.h"

#include <cstddef>

#include "base/shot_record.h"

namespace quenvik::sheet {

std::vector<std::string> ShotComments(const SheetLayout& layout,
                                      const std::vector<double>& seconds) {
  ShotRecord record;
  record.sheetWidth = layout.grid.sheet_width;
  record.sheetHeight = layout.height;
  record.shots.reserve(seconds.size());
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    const int n = static_cast<int>(i);
    record.shots.push_back({layout.ShotX(n), layout.ShotY(n), layout.grid.shot_width,
                            layout.grid.shot_height, seconds[i]});
  }
  return FormatShotRecord(record);
}

}  // namespace quenvik::sheet
