// An icon whose pictures are made when first shown: the window's icon and the list's state
// icons exist from the start, yet no picture is decoded or drawn before the screen needs it.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <functional>

namespace quenvik {

// Makes the picture of one of the icon's sizes (a square of `size` pixels).
using IconPictureMaker = std::function<QPixmap(int size)>;

// An icon of square pictures at `sizes` (ascending), each made by `make` when first asked
// for. It is shown as an icon of those pictures added at once would be: the smallest picture
// as big as asked for (else the biggest), scaled down to fit, and for the disabled, active
// and selected modes the style's picture made from it.
QIcon LazyIcon(QList<int> sizes, IconPictureMaker make);

}  // namespace quenvik
