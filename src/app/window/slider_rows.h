// The "Settings" page's sliders as the window shows them: one row per slider with its
// caption, place and the controls that show it. Everything else of a slider (settings key,
// range, the tool's option, scale and value label format) is its row of kSliderSettings
// (base/sheet_look.h); both tables list the sliders in the same order. The sliders' tab
// order follows their object names, as the window was first laid out.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <iterator>

#include "app/widgets/value_labels.h"
#include "app/window/form_controls.h"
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
};

struct SliderRow {
  int SheetLook::*position;
  const char* caption;  // translated in TForm1's context
  SliderPlace place;
  ControlMember<QSlider> slider;
  ControlMember<QLabel> captionLabel;
  ControlMember<QLabel> valueLabel;
};

// Every slider, in kSliderSettings' order.
inline constexpr SliderRow kSliderRows[] = {
    {&SheetLook::Columns,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Columns"),
     {8, 32, 1, 40},
     {&FormControls::tbColumns, "tbColumns"},
     {&FormControls::Label2, "Label2"},
     {&FormControls::lColumns, "lColumns"}},
    {&SheetLook::Rows,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Rows"),
     {152, 32, 2, 26},
     {&FormControls::tbRows, "tbRows"},
     {&FormControls::Label4, "Label4"},
     {&FormControls::lRows, "lRows"}},
    {&SheetLook::Width,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Output width"),
     {8, 88, 1, 63},
     {&FormControls::tbWidth, "tbWidth"},
     {&FormControls::Label6, "Label6"},
     {&FormControls::lWidth, "lWidth"}},
    {&SheetLook::Step,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Time Step"),
     {296, 32, 1, 47},
     {&FormControls::tbStep, "tbStep"},
     {&FormControls::Label8, "Label8"},
     {&FormControls::lStep, "lStep"}},
    {&SheetLook::Quality,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Output quality"),
     {152, 88, 1, 69},
     {&FormControls::tbQuality, "tbQuality"},
     {&FormControls::Label10, "Label10"},
     {&FormControls::lQuality, "lQuality"}},
    {&SheetLook::Blank,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "%Blank skip"),
     {296, 88, 1, 57},
     {&FormControls::tbBlank, "tbBlank"},
     {&FormControls::Label12, "Label12"},
     {&FormControls::lBlank, "lBlank"}},
    {&SheetLook::Gap,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Gap"),
     {440, 32, 1, 19},
     {&FormControls::tbGap, "tbGap"},
     {&FormControls::Label14, "Label14"},
     {&FormControls::lGap, "lGap"}},
    {&SheetLook::Edge,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Edge detection"),
     {440, 88, 1, 72},
     {&FormControls::tbEdge, "tbEdge"},
     {&FormControls::Label16, "Label16"},
     {&FormControls::lEdge, "lEdge"}},
    {&SheetLook::BeginningOffset,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Beginning offset"),
     {584, 32, 15, 78},
     {&FormControls::tbBeginningOffset, "tbBeginningOffset"},
     {&FormControls::Label18, "Label18"},
     {&FormControls::lBOffset, "lBOffset"}},
    {&SheetLook::EndingOffset,
     QT_TRANSLATE_NOOP("quenvik::TForm1", "Ending offset"),
     {584, 88, 15, 64},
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
