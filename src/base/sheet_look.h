// The look of a sheet as the "Settings" page sets it: what the settings file keeps and
// the sheet tool's argument list is built from, held once for both.
#pragma once

#include <string>

namespace quenvik {

// Slider positions (not the tool's option values), switches, title and font, each with
// the value it has when the settings file holds none.
struct SheetLook {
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
  bool SkipExisting = false;               // -u: the tool passes over up-to-date sheets

  bool operator==(const SheetLook&) const = default;
};

// A slider's range; positions outside it are clamped to the nearer bound.
struct SliderRange {
  int min;
  int max;
  constexpr int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};

// How a slider's value label reads the tool's value v of its position.
enum class ValueLabelFormat {
  kCount,    // v: "3"
  kPixels,   // v px: "1024px"
  kPercent,  // v %: "80%"
  kMinSec,   // v seconds as m:ss: "2:00"
  kMinutes,  // v seconds as whole minutes, m:00: "5:00"
};

// One slider of the look: its key in the settings file, its position in SheetLook, its
// range, the sheet tool's option it sets and how: the tool's value is the position times
// `scale` (with `percent`, that many hundredths, passed as a fraction with two decimals),
// and how its value label shows that value. The window's side of each slider (caption,
// place, controls) is in app/slider_rows.h, in the same order.
struct SliderSetting {
  const char* key;
  int SheetLook::*position;
  SliderRange range;
  char letter;  // the sheet tool's option
  int scale;
  ValueLabelFormat label;
  bool fraction = false;  // the tool takes position x scale / 100, to two decimals

  constexpr int ToolValue(int position) const { return position * scale; }
};

// Every slider, in the settings file's order.
inline constexpr SliderSetting kSliderSettings[] = {
    {"Columns", &SheetLook::Columns, {1, 10}, 'c', 1, ValueLabelFormat::kCount},
    {"Rows", &SheetLook::Rows, {0, 20}, 'r', 1, ValueLabelFormat::kCount},
    {"Width", &SheetLook::Width, {1, 16}, 'w', 128, ValueLabelFormat::kPixels},
    {"Step", &SheetLook::Step, {1, 20}, 's', 15, ValueLabelFormat::kMinSec},
    {"Quality", &SheetLook::Quality, {1, 10}, 'j', 10, ValueLabelFormat::kPercent},
    {"Blank", &SheetLook::Blank, {1, 10}, 'b', 10, ValueLabelFormat::kPercent, true},
    {"Gap", &SheetLook::Gap, {0, 10}, 'g', 1, ValueLabelFormat::kPixels},
    {"Edge", &SheetLook::Edge, {0, 12}, 'D', 1, ValueLabelFormat::kCount},
    // The offset sliders count minutes (their labels read "5:00"); the tool takes seconds.
    {"BeginningOffset", &SheetLook::BeginningOffset, {0, 60}, 'B', 60, ValueLabelFormat::kMinutes},
    {"EndingOffset", &SheetLook::EndingOffset, {0, 60}, 'E', 60, ValueLabelFormat::kMinutes},
};

// `look` with every slider position clamped into its range.
inline SheetLook ClampedToRanges(SheetLook look) {
  for (const SliderSetting& slider : kSliderSettings) {
    look.*slider.position = slider.range.Clamp(look.*slider.position);
  }
  return look;
}

}  // namespace quenvik
