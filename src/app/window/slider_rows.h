// The "Settings" page's sliders as the window shows them: one row per slider with its
// caption, place and the controls that show it. Everything else of a slider (settings key,
// range, the tool's option, scale and value label format) is its row of kSliderSettings
// (base/sheet_look.h); both tables list the sliders in the same order. The page makes
// its controls from this table alone: their places, reading order and tab order (which
// follows the sliders' object names, as the window was first laid out) come from here.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <iterator>

#include "base/sheet_look.h"

namespace quenvik {

// Where a slider stands on the page; its caption stands 8 right of and 16 above the
// slider's corner, its value label 88 right of it on the caption's line.
struct SliderPlace {
  int left;
  int top;
  int tickEvery;
  int captionWidth;  // the least width of the caption label
};

struct SliderRow {
  int SheetLook::*position;
  const char* caption;  // translated in TForm1's context
  SliderPlace place;
  // The object names of the slider, its caption and its value label.
  const char* sliderName;
  const char* captionName;
  const char* valueName;
};

// Every slider, in kSliderSettings' order.
inline constexpr SliderRow kSliderRows[] = {
    {&SheetLook::Columns,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Columns"),
     {8, 32, 1, 40},
     "tbColumns",
     "Label2",
     "lColumns"},
    {&SheetLook::Rows,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Rows"),
     {152, 32, 2, 26},
     "tbRows",
     "Label4",
     "lRows"},
    {&SheetLook::Width,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Output width"),
     {8, 88, 1, 63},
     "tbWidth",
     "Label6",
     "lWidth"},
    {&SheetLook::Step,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Time Step"),
     {296, 32, 1, 47},
     "tbStep",
     "Label8",
     "lStep"},
    {&SheetLook::Quality,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Output quality"),
     {152, 88, 1, 69},
     "tbQuality",
     "Label10",
     "lQuality"},
    {&SheetLook::Blank,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "%Blank skip"),
     {296, 88, 1, 57},
     "tbBlank",
     "Label12",
     "lBlank"},
    {&SheetLook::Gap,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Gap"),
     {440, 32, 1, 19},
     "tbGap",
     "Label14",
     "lGap"},
    {&SheetLook::Edge,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Edge detection"),
     {440, 88, 1, 72},
     "tbEdge",
     "Label16",
     "lEdge"},
    {&SheetLook::BeginningOffset,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Beginning offset"),
     {584, 32, 15, 78},
     "tbBeginningOffset",
     "Label18",
     "lBOffset"},
    {&SheetLook::EndingOffset,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Ending offset"),
     {584, 88, 15, 64},
     "tbEndingOffset",
     "Label20",
     "lEOffset"},
};

// The two tables name the same sliders in the same order.
constexpr bool RowsMatchSettings() {
  if (std::size(kSliderRows) != std::size(kSliderSettings)) return false;
  for (std::size_t i = 0; i < std::size(kSliderRows); ++i) {
    if (kSliderRows[i].position != kSliderSettings[i].position) return false;
  }
  return true;
}
static_assert(RowsMatchSettings(), "kSliderRows and kSliderSettings list the same sliders");

// The settings file's side of `row`.
inline const SliderSetting& SettingOf(const SliderRow& row) {
  return kSliderSettings[&row - kSliderRows];
}

}  // namespace quenvik
