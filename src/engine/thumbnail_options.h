// The options of one sheet as the "Settings" page holds them, and the argument
// list of the sheet tool derived from them.
#pragma once

#include <string>
#include <vector>

#include "base/slider_ranges.h"

namespace quenvik {

// Slider positions (not option values), switches, title and font.
struct ThumbnailOptions {
  int Columns = 3;
  int Rows = 4;
  int Step = 8;
  int Width = 8;
  int Gap = 0;
  int Quality = 8;
  int Edge = 12;
  int BeginningOffset = 0;
  int EndingOffset = 0;
  int Blank = 8;
  bool Timestamp = true;
  bool InfoText = true;
  bool AddTitle = false;
  std::string Title;
  bool UseFont = false;
  std::string Font = "Tahoma (TrueType)";  // display name; empty when none is selected
  std::string FontFile;                    // looked up for the current run; empty when none
  bool SkipExisting = false;               // -u: the tool passes over up-to-date sheets
};

// Appends the sheet tool's arguments for one movie to `list` (neither cleared nor read).
void BuildArguments(const ThumbnailOptions& options, const std::string& moviePath,
                    std::vector<std::string>& list);

}  // namespace quenvik
