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

// One slider of the look: its key in the settings file, its position in SheetLook and
// its range. The window's side of each slider (caption, value label, place) is in
// app/slider_rows.h, in the same order.
struct SliderSetting {
  const char* key;
  int SheetLook::*position;
  SliderRange range;
};

// Every slider, in the settings file's order.
inline constexpr SliderSetting kSliderSettings[] = {
    {"Columns", &SheetLook::Columns, {1, 10}},
    {"Rows", &SheetLook::Rows, {0, 20}},
    {"Width", &SheetLook::Width, {1, 16}},
    {"Step", &SheetLook::Step, {1, 20}},
    {"Quality", &SheetLook::Quality, {1, 10}},
    {"Blank", &SheetLook::Blank, {1, 10}},
    {"Gap", &SheetLook::Gap, {0, 10}},
    {"Edge", &SheetLook::Edge, {0, 12}},
    {"BeginningOffset", &SheetLook::BeginningOffset, {0, 60}},
    {"EndingOffset", &SheetLook::EndingOffset, {0, 60}},
};

// `look` with every slider position clamped into its range.
inline SheetLook ClampedToRanges(SheetLook look) {
  for (const SliderSetting& slider : kSliderSettings) {
    look.*slider.position = slider.range.Clamp(look.*slider.position);
  }
  return look;
}

}  // namespace quenvik
