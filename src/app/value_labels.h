// The texts of the value labels beside the "Settings" page's sliders, from a position.
#pragma once

#include <QString>

namespace quenvik {

QString FormatCount(int p);          // columns, rows, edge detection: "3"
QString FormatTimeStep(int p);       // p x 15 seconds as m:ss: "2:00"
QString FormatPixels(int p);         // gap: "4px"
QString FormatWidth(int p);          // p x 128 pixels: "1024px"
QString FormatTenPercent(int p);     // quality, blank skip: "80%"
QString FormatOffsetMinutes(int p);  // beginning and ending offset: "5:00"

}  // namespace quenvik
