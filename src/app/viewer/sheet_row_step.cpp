/*
 * Finds the next row with a sheet by walking the list one row at a time in the step's direction.
 */
#include "app/viewer/sheet_row_step.h"

namespace quenvik {

std::optional<int> RowWithSheet(int current, int step, int rowCount,
                                const std::function<bool(int row)>& hasSheet) {
  if (step == 0 || rowCount <= 0) return std::nullopt;
  const int direction = step > 0 ? 1 : -1;
  int row = current;
  // Any out-of-range current row starts just outside the list, so row 0 (down) or rowCount - 1
  // (up) is tested first.
  if (row < 0 || row >= rowCount) row = direction > 0 ? -1 : rowCount;
  for (row += direction; row >= 0 && row < rowCount; row += direction) {
    if (hasSheet(row)) return row;
  }
  return std::nullopt;
}

}  // namespace quenvik
