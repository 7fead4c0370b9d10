// The application's icon: the same picture as the menu entry's (a sheet of frames),
// built into the program.
#pragma once

#include <QIcon>

namespace quenvik {

QIcon AppIcon();
// The id shared by the menu entry, the icon and the metainfo (org.quenvik.Quenvik).
const char* AppId();

}  // namespace quenvik
