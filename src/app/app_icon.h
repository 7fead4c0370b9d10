// The application's icon, drawn in code: a small contact sheet of film frames.
#pragma once

#include <QIcon>

namespace quenvik {

QIcon AppIcon();

}  // namespace quenvik
