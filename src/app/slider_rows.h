// The "Settings" page's sliders as the window shows them: one row per slider with its
// caption, value label format, place and the controls that show it. The settings
// file's side of each slider (key, range) is kSliderSettings (base/sheet_look.h); both
// tables list the sliders in the same order.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <iterator>

#include "app/form_controls.h"
#include "app/value_labels.h"
#include "base/sheet_look.h"

class QLabel;
class QSlider;

namespace quenvik {

// A control of the page: the member that holds it and its object name.
template <class W>
struct ControlMember {
  W* FormControls::*member;
  const char* name;
};

// Where a slider stands on the page; its caption stands 8 right of and 16 above the
// slider's corner, its value label 88 right of it on the caption's line.
struct SliderPlace {
  int left;
  int top;
  int tickEvery;
  int captionWidth;  // the least width of the caption label
  int tabOrder;      // among the sliders, which follow the "Timestamp" check box
};

struct SliderRow {
  int SheetLook::*position;
  const char* caption;  // translated in TForm1's context
  ValueFormat format;
  SliderPlace place;
  ControlMember<QSlider> slider;
  ControlMember<QLabel> captionLabel;
  ControlMember<QLabel> valueLabel;
};

// Every slider, in kSliderSettings' order.
inline constexpr SliderRow kSliderRows[] = {
    {&SheetLook::Columns,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Columns"),
     kCountFormat,
     {8, 32, 1, 40, 2},
     {&FormControls::tbColumns, "tbColumns"},
     {&FormControls::Label2, "Label2"},
     {&FormControls::lColumns, "lColumns"}},
    {&SheetLook::Rows,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Rows"),
     kCountFormat,
     {152, 32, 2, 26, 7},
     {&FormControls::tbRows, "tbRows"},
     {&FormControls::Label4, "Label4"},
     {&FormControls::lRows, "lRows"}},
    {&SheetLook::Width,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Output width"),
     kWidthFormat,
     {8, 88, 1, 63, 9},
     {&FormControls::tbWidth, "tbWidth"},
     {&FormControls::Label6, "Label6"},
     {&FormControls::lWidth, "lWidth"}},
    {&SheetLook::Step,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Time Step"),
     kTimeStepFormat,
     {296, 32, 1, 47, 8},
     {&FormControls::tbStep, "tbStep"},
     {&FormControls::Label8, "Label8"},
     {&FormControls::lStep, "lStep"}},
    {&SheetLook::Quality,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Output quality"),
     kTenPercentFormat,
     {152, 88, 1, 69, 6},
     {&FormControls::tbQuality, "tbQuality"},
     {&FormControls::Label10, "Label10"},
     {&FormControls::lQuality, "lQuality"}},
    {&SheetLook::Blank,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "%Blank skip"),
     kTenPercentFormat,
     {296, 88, 1, 57, 1},
     {&FormControls::tbBlank, "tbBlank"},
     {&FormControls::Label12, "Label12"},
     {&FormControls::lBlank, "lBlank"}},
    {&SheetLook::Gap,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Gap"),
     kPixelsFormat,
     {440, 32, 1, 19, 5},
     {&FormControls::tbGap, "tbGap"},
     {&FormControls::Label14, "Label14"},
     {&FormControls::lGap, "lGap"}},
    {&SheetLook::Edge,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Edge detection"),
     kCountFormat,
     {440, 88, 1, 72, 3},
     {&FormControls::tbEdge, "tbEdge"},
     {&FormControls::Label16, "Label16"},
     {&FormControls::lEdge, "lEdge"}},
    {&SheetLook::BeginningOffset,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Beginning offset"),
     kOffsetMinutesFormat,
     {584, 32, 15, 78, 0},
     {&FormControls::tbBeginningOffset, "tbBeginningOffset"},
     {&FormControls::Label18, "Label18"},
     {&FormControls::lBOffset, "lBOffset"}},
    {&SheetLook::EndingOffset,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Ending offset"),
     kOffsetMinutesFormat,
     {584, 88, 15, 64, 4},
     {&FormControls::tbEndingOffset, "tbEndingOffset"},
     {&FormControls::Label20, "Label20"},
     {&FormControls::lEOffset, "lEOffset"}},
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
