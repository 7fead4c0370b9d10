/*
 * Builds the icon from the 48, 128 and 256 pixel PNG resources named by the build's application
 * id.
 */
#include "app/app_icon.h"

#include <QString>

namespace quenvik {

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {48, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1/" QUENVIK_APP_ID ".png").arg(size), QSize(size, size));
  }
  return icon;
}

const char* AppId() { return QUENVIK_APP_ID; }

}  // namespace quenvik
