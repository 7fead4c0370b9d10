#include "app/widgets/sheet_state_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cstddef>

#include "app/widgets/lazy_icon.h"

namespace quenvik {

namespace {

// The theme names (freedesktop icon naming), "" where the state shows no theme icon.
const char* ThemeName(SheetState state) {
  switch (state) {
    case SheetState::kPresent:
      return "image-x-generic";
    case SheetState::kMaking:
      return "media-playback-start";
    case SheetState::kMade:
      return "emblem-default";
    case SheetState::kFailed:
      return "dialog-error";
    case SheetState::kUpToDate:  // drawn here: themes have no icon that says it
    case SheetState::kNone:
    case SheetState::kCount:
      break;
  }
  return "";
}

// One picture drawn on a square of `size` pixels, in a 16-unit space.
QPixmap Draw(SheetState state, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  const QPen white(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (state) {
    case SheetState::kPresent: {
      // A framed picture: a sheet is there.
      p.setPen(QPen(QColor(0x4a, 0x6e, 0x96), 1.2));
      p.setBrush(QColor(0xe4, 0xee, 0xf8));
      p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x4a, 0x6e, 0x96));
      p.drawPolygon(QPolygonF({{3, 12}, {7, 7}, {9.5, 10}, {11, 8.5}, {13, 12}}));
      p.drawEllipse(QPointF(11, 5.5), 1.3, 1.3);
      break;
    }
    case SheetState::kMaking: {
      // A play triangle in a blue disc: the tool is at work.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x2a, 0x76, 0xc6));
      p.drawEllipse(QRectF(1, 1, 14, 14));
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({{6, 4.5}, {11.5, 8}, {6, 11.5}}));
      break;
    }
    case SheetState::kMade: {
      // A check mark in a green disc.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x2e, 0x9a, 0x44));
      p.drawEllipse(QRectF(1, 1, 14, 14));
      p.setPen(white);
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({{4.5, 8.3}, {7, 10.8}, {11.5, 5.5}}));
      break;
    }
    case SheetState::kFailed: {
      // An exclamation mark in a red triangle: a shape of its own.
      p.setPen(QPen(QColor(0xb0, 0x1c, 0x1c), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(QColor(0xd3, 0x2f, 0x2f));
      p.drawPolygon(QPolygonF({{8, 1}, {15.2, 14.5}, {0.8, 14.5}}));
      p.setPen(white);
      p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
      p.drawPoint(QPointF(8, 12.3));
      break;
    }
    case SheetState::kUpToDate: {
      // The check mark of a made sheet in an open green ring: kept, not made now.
      const QColor green(0x2e, 0x9a, 0x44);
      p.setPen(QPen(green, 1.6));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(1.8, 1.8, 12.4, 12.4));
      p.setPen(QPen(green, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({{4.8, 8.3}, {7, 10.5}, {11.2, 5.8}}));
      break;
    }
    case SheetState::kNone:
    case SheetState::kCount:
      break;  // an empty square, so every name starts in the same place
  }
  return pixmap;
}

}  // namespace

QIcon BuiltInSheetStateIcon(SheetState state) {
  // Drawn when first shown: the list is empty at start-up.
  return LazyIcon({16, 32, 48}, [state](int size) { return Draw(state, size); });
}

QIcon SheetStateIcon(SheetState state) {
  const char* name = ThemeName(state);
  if (*name == '\0') return BuiltInSheetStateIcon(state);
  return QIcon::fromTheme(QString::fromLatin1(name), BuiltInSheetStateIcon(state));
}

void SetSheetStateIcons(FileListModel& model) {
  for (std::size_t i = 0; i < kSheetStateCount; ++i) {
    const auto state = static_cast<SheetState>(i);
    model.SetStateIcon(state, SheetStateIcon(state));
  }
}

}  // namespace quenvik
