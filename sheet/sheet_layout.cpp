/*
 * Works out the geometry of a contact sheet. PlanGrid chooses a column count and a shot size from
 * the picture's aspect ratio and the sheet width. HeaderHeight and PlanSheet stack the title and
 * info lines above the grid and total the height. MaxRows and FitsSizeLimits keep the canvas
 * within the JPEG side limit and a pixel budget. ShotX and ShotY then place shot i in row-major
 * order.
 */
#include "sheet/sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quenvik::sheet {
namespace {

constexpr int kMaxSide = 65000;                     // JPEG allows 65500
constexpr double kMaxPixels = 120.0 * 1000 * 1000;  // about 360 MB of canvas at most

int HeaderPad(const HeaderLines& h, int gap) {
  return std::max(gap, std::max(h.info_line, h.title_line) / 2);
}

}  // namespace

GridShape PlanGrid(const LayoutRequest& r) {
  GridShape g;
  // The max with 1 keeps a zero height from dividing by zero.
  const double aspect = static_cast<double>(r.display_width) / std::max(1, r.display_height);
  int columns = std::max(1, r.columns);
  // A sheet width of 0 asks for shots at full display width.
  if (r.sheet_width == 0) {
    // Full-size shots, within JPEG's width limit.
    int shot_w = std::max(1, r.display_width);
    // Example: 1920-pixel shots with a gap of 5 cannot take 40 columns (77005 wide). Columns drop
    // to 33, which gives 63360 + 170 = 63530.
    while (columns > 1 && static_cast<long>(columns) * shot_w + r.gap * (columns + 1L) > kMaxSide)
      --columns;
    // Only a single column that is still too wide gets narrowed: a 70000-pixel shot with a gap of
    // 5 becomes 64990.
    shot_w = std::min<long>(shot_w, (kMaxSide - r.gap * (columns + 1L)) / columns);
    g.sheet_width = columns * shot_w + r.gap * (columns + 1);
  } else {
    g.sheet_width = r.sheet_width;
  }
  // Fewer columns while shots would be lower than the minimum height (or vanish).
  for (;; --columns) {
    g.columns = columns;
    g.shot_width = (g.sheet_width - r.gap * (columns + 1)) / columns;
    // For a 16:9 picture, a width of 320 gives a height of 180.
    g.shot_height = static_cast<int>(std::lround(g.shot_width / aspect));
    // One column ends the search whatever its size; the check below then rejects a shot of zero
    // width or height.
    if (columns == 1) break;
    if (g.shot_width >= 8 && g.shot_height >= std::max(1, r.min_shot_height)) break;
  }
  if (g.shot_width < 1 || g.shot_height < 1) {
    throw std::runtime_error("the sheet is too narrow for a shot");
  }
  const int used = g.columns * g.shot_width + r.gap * (g.columns + 1);
  // The pixels that integer division leaves over are split evenly between the two sides.
  g.left = r.gap + (g.sheet_width - used) / 2;
  return g;
}

int HeaderHeight(const HeaderLines& h, int gap) {
  if (h.title_line == 0 && h.info_lines == 0) return 0;
  const int pad = HeaderPad(h, gap);
  // The half pad between the lines is added only when there is both a title and info lines.
  return pad + h.title_line + h.info_lines * h.info_line +
         (h.title_line && h.info_lines ? pad / 2 : 0);
}

int MaxRows(const GridShape& g, int gap, int header_height) {
  const double row = g.shot_height + gap;
  const double by_side = (kMaxSide - header_height - gap) / row;
  const double by_pixels = (kMaxPixels / g.sheet_width - header_height - gap) / row;
  // Returns at least one row, even when not even a single row fits.
  return std::max(1, static_cast<int>(std::min(by_side, by_pixels)));
}

SheetLayout PlanSheet(const GridShape& g, int gap, int shots, const HeaderLines& h) {
  SheetLayout s;
  s.grid = g;
  s.gap = gap;
  // Rounds up: 10 shots in 3 columns need 4 rows. Zero shots still give 1 row.
  s.rows = std::max(1, (shots + g.columns - 1) / g.columns);
  s.header_pad = HeaderPad(h, gap);
  s.title_top = s.header_pad;
  s.info_top = s.title_top + h.title_line + (h.title_line && h.info_lines ? s.header_pad / 2 : 0);
  const int header = HeaderHeight(h, gap);
  s.grid_top = header + gap;
  // The gaps between rows plus one bottom gap; the top gap is already part of grid_top.
  s.height = s.grid_top + s.rows * g.shot_height + (s.rows - 1) * gap + gap;
  return s;
}

bool FitsSizeLimits(const SheetLayout& s) {
  return s.grid.sheet_width <= kMaxSide && s.height <= kMaxSide &&
         static_cast<double>(s.grid.sheet_width) * s.height <= kMaxPixels;
}

int SheetLayout::ShotX(int i) const {
  return grid.left + (i % grid.columns) * (grid.shot_width + gap);
}

int SheetLayout::ShotY(int i) const {
  return grid_top + (i / grid.columns) * (grid.shot_height + gap);
}

}  // namespace quenvik::sheet
