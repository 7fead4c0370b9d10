// Sizes and places everything on the sheet.
#pragma once

namespace quenvik::sheet {

struct LayoutRequest {
  int sheet_width = 1024;  // 0: columns x display width
  int columns = 3;
  int min_shot_height = 100;
  int gap = 0;
  int display_width = 0;  // the movie as shown (aspect and rotation applied)
  int display_height = 0;
};

// Column count and shot size, settled before the time points are chosen.
struct GridShape {
  int sheet_width = 0;
  int columns = 1;
  int shot_width = 0;
  int shot_height = 0;
  int left = 0;  // x of the first column (leftover pixels are split on both sides)
};

// Throws std::runtime_error when no shot fits.
GridShape PlanGrid(const LayoutRequest& r);

struct HeaderLines {
  int title_line = 0;  // line height of the title, 0: no title
  int info_lines = 0;  // number of info lines
  int info_line = 0;   // line height of one info line
};

struct SheetLayout {
  GridShape grid;
  int gap = 0;
  int rows = 0;
  int header_pad = 0;
  int title_top = 0;
  int info_top = 0;
  int grid_top = 0;
  int height = 0;
  int ShotX(int i) const;
  int ShotY(int i) const;
};

// Rows that still fit under JPEG's size limit and a sane memory bound.
int MaxRows(const GridShape& g, int gap, int header_height);

int HeaderHeight(const HeaderLines& h, int gap);

SheetLayout PlanSheet(const GridShape& g, int gap, int shots, const HeaderLines& h);

// False when even the sheet as planned passes JPEG's side limit or the memory bound (one
// row of huge shots, which no number of rows can bring down).
bool FitsSizeLimits(const SheetLayout& s);

}  // namespace quenvik::sheet
