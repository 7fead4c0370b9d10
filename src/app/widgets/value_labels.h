// The texts of the value labels beside the "Settings" page's sliders: each slider's tool
// value (its position times its scale, base/sheet_look.h) in the slider's label format.
#pragma once

#include <QString>

#include "base/sheet_look.h"

namespace quenvik {

// What the label of `slider` shows for `position`: "3", "1024px", "80%", "2:00", "5:00".
QString ValueLabelText(const SliderSetting& slider, int position);

// What a label in `format` reads before the window first sets it.
const char* UnsetValueText(ValueLabelFormat format);

}  // namespace quenvik
