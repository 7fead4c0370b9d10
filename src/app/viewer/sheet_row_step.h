// Page Down and Page Up in the viewer: which row of the file list shows its sheet next.
#pragma once

#include <functional>
#include <optional>

namespace quenvik {

// The nearest row after `current` (step > 0) or before it (step < 0) among rows
// 0 .. rowCount - 1 for which `hasSheet` is true; nullopt when there is none that way (the
// list does not wrap around). With no current row (-1) the search starts before the first row
// for Page Down and after the last for Page Up. `hasSheet` is asked about each row passed over.
std::optional<int> RowWithSheet(int current, int step, int rowCount,
                                const std::function<bool(int row)>& hasSheet);

}  // namespace quenvik
