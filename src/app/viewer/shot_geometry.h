// The arithmetic of the viewer's shots and zoom, free of widgets: which shot lies under a
// point of the view, which shot an arrow key moves to, the scale that fits a sheet into the
// view, and where a window's frame goes so that it lies wholly on the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include "base/shot_record.h"

namespace quenvik {

// The sheet pixel under `devicePoint` of the view (device pixels), where the sheet's top-left
// pixel lands at `origin` and one sheet pixel takes `scale` device pixels.
QPointF SheetPointOf(QPointF devicePoint, QPoint origin, double scale);

// The index of the shot that holds `sheetPoint`, or -1 (between shots, on the header).
int ShotAt(const ShotRecord& record, QPointF sheetPoint);

enum class ShotStep { Left, Right, Up, Down };

// The shot an arrow key moves to from shot `current`: Left and Right the previous and next
// shot in reading order, Up and Down the nearest shot in the row above or below. `current`
// itself where there is none that way; with no current shot (-1), the first shot.
int NeighbourShot(const ShotRecord& record, int current, ShotStep step);

// The scale at which the whole image shows in `visible` (device pixels): never above 1, so a
// sheet smaller than the view stays at its own size.
double FitScale(QSize image, QSize visible);

// Where a window goes so that its whole frame lies in `area`: `frame` (the outer rectangle,
// frame included) is shrunk to the area where it is larger and then moved into it. Returns the
// client rectangle that goes with it inside `margins` (the frame's thickness on each side),
// never smaller than 1 x 1.
QRect ClientInside(const QRect& frame, const QMargins& margins, const QRect& area);

}  // namespace quenvik
