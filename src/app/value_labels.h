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

// What a value label shows: its text for a slider position, and what it reads before
// the window first sets it.
struct ValueFormat {
  QString (*text)(int p);
  const char* unset;
};
inline constexpr ValueFormat kCountFormat{FormatCount, "0"};
inline constexpr ValueFormat kTimeStepFormat{FormatTimeStep, "0"};
inline constexpr ValueFormat kPixelsFormat{FormatPixels, "0px"};
inline constexpr ValueFormat kWidthFormat{FormatWidth, "0px"};
inline constexpr ValueFormat kTenPercentFormat{FormatTenPercent, "0%"};
inline constexpr ValueFormat kOffsetMinutesFormat{FormatOffsetMinutes, "0"};

}  // namespace quenvik
