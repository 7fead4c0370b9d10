/*
 * Performs the widget-free geometry of the viewer: view points to sheet points, hit testing of
 * shots, arrow-key moves between shots, the fit scale and placing a window frame inside a screen
 * area. The functions share no state and only read the shot record.
 */
#include "app/viewer/shot_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quenvik {

QPointF SheetPointOf(QPointF devicePoint, QPoint origin, double scale) {
  // A zero, negative or NaN scale is taken as 1, so the division never divides by zero.
  if (!(scale > 0)) scale = 1;
  return (devicePoint - QPointF(origin)) / scale;
}

int ShotAt(const ShotRecord& record, QPointF p) {
  // Rectangles are half-open, so a shared edge belongs to one shot; where shots overlap, the first
  // in record order wins.
  for (std::size_t i = 0; i < record.shots.size(); ++i) {
    const ShotPlace& s = record.shots[i];
    if (p.x() >= s.x && p.x() < s.x + s.width && p.y() >= s.y && p.y() < s.y + s.height) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int NeighbourShot(const ShotRecord& record, int current, ShotStep step) {
  const int count = static_cast<int>(record.shots.size());
  if (count == 0) return -1;
  // A current index out of range, such as -1, goes to the first shot.
  if (current < 0 || current >= count) return 0;
  switch (step) {
    case ShotStep::Left:
      // Left and Right stop at the ends, so the first or last shot stays current.
      return std::max(0, current - 1);
    case ShotStep::Right:
      return std::min(count - 1, current + 1);
    case ShotStep::Up:
    case ShotStep::Down:
      break;
  }
  // The nearest row that way, then the shot in it nearest in x.
  const ShotPlace& from = record.shots[static_cast<std::size_t>(current)];
  const double fromX = from.x + from.width / 2.0;
  const double fromY = from.y + from.height / 2.0;
  const bool up = step == ShotStep::Up;
  int best = current;
  double bestDy = std::numeric_limits<double>::max();
  double bestDx = std::numeric_limits<double>::max();
  for (int i = 0; i < count; ++i) {
    const ShotPlace& s = record.shots[static_cast<std::size_t>(i)];
    // The vertical distance between centres must be at least 1 in the chosen direction, so shots
    // in the same row are skipped.
    const double dy = up ? fromY - (s.y + s.height / 2.0) : (s.y + s.height / 2.0) - fromY;
    if (dy < 1) continue;
    const double dx = std::abs(s.x + s.width / 2.0 - fromX);
    // A row nearer by more than 0.5 wins; within 0.5 of the best, the smaller horizontal distance
    // wins. With no candidate, `best` stays `current`.
    if (dy < bestDy - 0.5 || (std::abs(dy - bestDy) <= 0.5 && dx < bestDx)) {
      best = i, bestDy = dy, bestDx = dx;
    }
  }
  return best;
}

double FitScale(QSize image, QSize visible) {
  // An empty image or view gives 1.
  if (image.isEmpty() || visible.isEmpty()) return 1;
  const double sx = static_cast<double>(visible.width()) / image.width();
  const double sy = static_cast<double>(visible.height()) / image.height();
  // E.g. 2000 x 8000 into 1000 x 800 gives min(0.5, 0.1) = 0.1.
  return std::min(1.0, std::min(sx, sy));
}

QRect ClientInside(const QRect& frame, const QMargins& margins, const QRect& area) {
  if (area.isEmpty()) return frame.marginsRemoved(margins);
  // The frame is kept at least the margins plus one pixel, so the client is never below 1 x 1.
  const int minW = margins.left() + margins.right() + 1;
  const int minH = margins.top() + margins.bottom() + 1;
  QRect kept(frame.topLeft(),
             QSize(std::clamp(frame.width(), minW, std::max(minW, area.width())),
                   std::clamp(frame.height(), minH, std::max(minH, area.height()))));
  // E.g. area 0 .. 1919 and an 800-wide frame at left 1500 give left = min(1500, 1120) = 1120.
  kept.moveLeft(std::max(area.left(), std::min(kept.left(), area.right() + 1 - kept.width())));
  kept.moveTop(std::max(area.top(), std::min(kept.top(), area.bottom() + 1 - kept.height())));
  return kept.marginsRemoved(margins);
}

}  // namespace quenvik
