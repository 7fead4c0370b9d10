// The window's own colours (green value labels, the sky-blue executable field) on light
// and dark colour schemes: the given colours on a light scheme; on a dark one, shades of
// the same hues that stay readable.
#pragma once

#include <QColor>
#include <QPalette>
#include <initializer_list>
#include <utility>

class QWidget;

namespace quenvik {

// The contrast ratio of two colours by their relative luminance (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// A dark scheme: the window colour is darker than the window's text.
bool IsDarkScheme(const QPalette& palette);

// `colour` with its hue and saturation kept and its lightness moved away from the
// `against` colours until its contrast to each is at least `ratio` (as far as the hue
// allows: at the end of the scale it gives the lightest or darkest shade).
QColor ShadeForContrast(const QColor& colour, std::initializer_list<QColor> against,
                        double ratio = 4.5);

inline constexpr double kReadableContrast = 4.5;
// What a colour is picked for when text is drawn in it: smoothed edges and thin strokes
// show a little less than the colour's own contrast, and the drawn text must reach 4.5.
inline constexpr double kDrawnTextContrast = 5.0;

// The darkest and the lightest colour `widget` itself paints (its children left out) in
// its lower half, inside a small border: for a tab widget, its page as the style draws it.
std::pair<QColor, QColor> PaintedRange(QWidget& widget);

}  // namespace quenvik
