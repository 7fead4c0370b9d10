/*
 * Measures how readable colours are against each other and shades a colour until it reads against
 * given ones. Luminance maps a colour to a 0-to-1 brightness, ContrastRatio compares two of them,
 * and ShadeForContrast walks HSL lightness, checking LeastContrast at each step. PaintedRange
 * samples what a widget really paints, which gives those colours to stand against.
 */
#include "app/widgets/scheme_colours.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quenvik {

namespace {

// Converts one 0-to-1 channel to linear light before the channels are weighted.
double Channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) +
         0.0722 * Channel(rgb.blueF());
}

double LeastContrast(const QColor& colour, std::initializer_list<QColor> against) {
  // 21 is the largest ratio, so an empty list passes any ratio up to 21.
  double least = 21;
  for (const QColor& other : against) least = std::min(least, ContrastRatio(colour, other));
  return least;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // White against black gives (1 + 0.05) / (0 + 0.05) = 21; two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkScheme(const QPalette& palette) {
  return Luminance(palette.color(QPalette::Window)) <
         Luminance(palette.color(QPalette::WindowText));
}

QColor ShadeForContrast(const QColor& colour, std::initializer_list<QColor> against, double ratio) {
  if (LeastContrast(colour, against) >= ratio) return colour;
  // Lighter when the colours to stand against are dark, darker when they are light.
  double mean = 0;
  for (const QColor& other : against) mean += Luminance(other);
  mean /= static_cast<double>(std::max<std::size_t>(1, against.size()));
  // Against (32, 32, 34) alone the mean is about 0.014, so lightness rises one step at a time.
  const int step = mean < 0.18 ? 1 : -1;
  const QColor hsl = colour.toHsl();
  QColor shade = colour;
  // If no lightness reaches the ratio, shade keeps the last one tried, lightness 255 or 0.
  for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += step) {
    shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
    if (LeastContrast(shade, against) >= ratio) break;
  }
  return shade;
}

std::pair<QColor, QColor> PaintedRange(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(widget.palette().color(QPalette::Window));
  // Only the widget's own background is drawn, not its children.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  QColor darkest = widget.palette().color(QPalette::Window);
  QColor lightest = darkest;
  // Both start outside the 0-to-1 range, so the first sampled pixel sets both; a widget too small
  // for the loops returns the window colour twice.
  double low = 2;
  double high = -1;
  for (int y = image.height() / 2; y < image.height() - 4; y += 2) {
    for (int x = 4; x < image.width() - 4; x += 2) {
      const QColor pixel = image.pixelColor(x, y);
      const double l = Luminance(pixel);
      if (l < low) {
        low = l;
        darkest = pixel;
      }
      if (l > high) {
        high = l;
        lightest = pixel;
      }
    }
  }
  return {darkest, lightest};
}

}  // namespace quenvik
