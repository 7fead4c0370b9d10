/*
 * Turns a slider position into the text of its value label, each function scaling the position by
 * its own unit before formatting it.
 */
#include "app/value_labels.h"

namespace quenvik {

QString FormatCount(int p) { return QString::number(p); }

QString FormatTimeStep(int p) {
  // Position 5 gives 75 seconds, shown as 1:15; %.2d pads the seconds to two digits.
  const int seconds = p * 15;
  return QString::asprintf("%d:%.2d", seconds / 60, seconds % 60);
}

QString FormatPixels(int p) { return QString::number(p) + QStringLiteral("px"); }

QString FormatWidth(int p) { return QString::number(p * 128) + QStringLiteral("px"); }

QString FormatTenPercent(int p) { return QString::number(p * 10) + QStringLiteral("%"); }

QString FormatOffsetMinutes(int p) { return QString::asprintf("%d:00", p); }

}  // namespace quenvik
