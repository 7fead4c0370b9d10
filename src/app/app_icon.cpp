#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace quenvik {

namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 32.0;
  // A dark sheet with a 3 x 3 grid of frames in warm and cool tones.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 44, 52));
  p.drawRoundedRect(QRectF(1 * s, 3 * s, 30 * s, 26 * s), 3 * s, 3 * s);
  const QColor tones[] = {QColor(230, 140, 60), QColor(90, 160, 220), QColor(120, 190, 110)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      p.setBrush(tones[(row + col) % 3]);
      p.drawRect(QRectF((3 + col * 9) * s, (5 + row * 8) * s, 8 * s, 6.5 * s));
    }
  }
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace quenvik
