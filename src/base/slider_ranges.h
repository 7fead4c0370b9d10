// The ranges of the Settings page's sliders: the settings file clamps what it reads to them,
// and the sheet options are built from positions inside them.
#pragma once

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

}  // namespace quenvik
