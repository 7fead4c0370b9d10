/*
 * Formats a slider's tool value as its label text, and gives the text a label holds before it is
 * first set.
 */
#include "app/widgets/value_labels.h"

namespace quenvik {

QString ValueLabelText(const SliderSetting& slider, int position) {
  const int v = slider.ToolValue(position);
  switch (slider.label) {
    case ValueLabelFormat::kCount:
      return QString::number(v);
    case ValueLabelFormat::kPixels:
      return QString::number(v) + QStringLiteral("px");
    case ValueLabelFormat::kPercent:
      return QString::number(v) + QStringLiteral("%");
    case ValueLabelFormat::kMinSec:
      // 125 seconds gives "2:05"; kMinutes drops the leftover seconds, so 330 gives "5:00".
      return QString::asprintf("%d:%.2d", v / 60, v % 60);
    case ValueLabelFormat::kMinutes:
      return QString::asprintf("%d:00", v / 60);
  }
  return {};
}

const char* UnsetValueText(ValueLabelFormat format) {
  switch (format) {
    case ValueLabelFormat::kPixels:
      return "0px";
    case ValueLabelFormat::kPercent:
      return "0%";
    case ValueLabelFormat::kCount:
    case ValueLabelFormat::kMinSec:
    case ValueLabelFormat::kMinutes:
      break;
  }
  // Count and both time formats read a plain "0".
  return "0";
}

}  // namespace quenvik
