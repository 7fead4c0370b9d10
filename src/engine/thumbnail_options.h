// The options of one sheet as the "Settings" page holds them, and the argument
// list of the sheet tool derived from them.
#pragma once

#include <string>
#include <vector>

namespace quenvik {

// A slider's range; positions outside it are clamped to the nearer bound.
struct SliderRange {
  int min;
  int max;
  constexpr int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};

inline constexpr SliderRange kColumnsRange{1, 10};
inline constexpr SliderRange kRowsRange{0, 20};
inline constexpr SliderRange kStepRange{1, 20};
inline constexpr SliderRange kWidthRange{1, 16};
inline constexpr SliderRange kGapRange{0, 10};
inline constexpr SliderRange kQualityRange{1, 10};
inline constexpr SliderRange kEdgeRange{0, 12};
inline constexpr SliderRange kBeginningOffsetRange{0, 60};
inline constexpr SliderRange kEndingOffsetRange{0, 60};
inline constexpr SliderRange kBlankRange{1, 10};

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
};

// Appends the sheet tool's arguments for one movie to `list` (neither cleared nor read).
void BuildArguments(const ThumbnailOptions& options, const std::string& moviePath,
                    std::vector<std::string>& list);

}  // namespace quenvik
