#include "app/widgets/app_icon.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include "app/widgets/lazy_icon.h"

namespace quenvik {

QIcon AppIcon() {
  // Decoded when a picture is first asked for: a window system that shows the icon from the
  // desktop entry never asks. The format is named, so no image plugin is looked for.
  return LazyIcon({48, 128, 256}, [](int size) {
    return QPixmap::fromImage(
        QImage(QStringLiteral(":/icons/%1/" QUENVIK_APP_ID ".png").arg(size), "PNG"));
  });
}

const char* AppId() { return QUENVIK_APP_ID; }

}  // namespace quenvik
