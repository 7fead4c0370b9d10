#include "app/viewer/sheet_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSizeGrip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace quenvik {

namespace {

int Clamp(long long value, int high) {
  return static_cast<int>(std::clamp<long long>(value, 0, std::max(high, 0)));
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setCornerWidget(new QSizeGrip(this));

  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);

  // paintEvent covers every pixel: the sheet, and the window colour around it.
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

  horizontalScrollBar()->setSingleStep(kArrowStep);
  verticalScrollBar()->setSingleStep(kArrowStep);
  UpdateScrollBars();
}

QSize SheetView::VisibleExtent() const {
  // maximumViewportSize follows the widget's own geometry, which is already right while the
  // window is still hidden and the viewport not yet laid out; with both bars always on, it
  // is the viewport's size.
  const QSize logical = maximumViewportSize().expandedTo(QSize(0, 0));
  const qreal dpr = devicePixelRatioF();
  return QSize(static_cast<int>(std::floor(logical.width() * dpr + 1e-6)),
               static_cast<int>(std::floor(logical.height() * dpr + 1e-6)));
}

QPoint SheetView::ScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint SheetView::ImageOrigin() const {
  const QSize visible = VisibleExtent();
  const int w = BitmapWidth();
  const int h = BitmapHeight();
  const int x = w < visible.width() ? (visible.width() - w) / 2 : -horizontalScrollBar()->value();
  const int y = h < visible.height() ? (visible.height() - h) / 2 : -verticalScrollBar()->value();
  return QPoint(x, y);
}

void SheetView::UpdateScrollBars() {
  const QSize visible = VisibleExtent();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, BitmapWidth() - visible.width()));
  v->setRange(0, std::max(0, BitmapHeight() - visible.height()));
  h->setPageStep(std::max(1, visible.width()));
  v->setPageStep(std::max(1, visible.height()));
}

LoadResult SheetView::LoadFromFile(const std::string& fileName) {
  LoadResult result = loader_.Load(fileName);
  const QSize size = Bitmap().size();
  UpdateScrollBars();
  if (size != lastSize_) {
    const QSize visible = VisibleExtent();
    horizontalScrollBar()->setValue(
        Clamp((static_cast<long long>(size.width()) - visible.width()) / 2,
              horizontalScrollBar()->maximum()));
    verticalScrollBar()->setValue(
        Clamp((static_cast<long long>(size.height()) - visible.height()) / 2,
              verticalScrollBar()->maximum()));
    lastSize_ = size;
  }
  viewport()->update();
  return result;
}

void SheetView::ScrollBy(int dx, int dy) {
  UpdateScrollBars();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setValue(Clamp(static_cast<long long>(h->value()) + dx, h->maximum()));
  v->setValue(Clamp(static_cast<long long>(v->value()) + dy, v->maximum()));
  viewport()->update();
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void SheetView::scrollContentsBy(int, int) { viewport()->update(); }

void SheetView::wheelEvent(QWheelEvent* event) { event->ignore(); }

void SheetView::paintEvent(QPaintEvent* event) {
  // Moving to a screen of another pixel ratio changes the extents in sheet pixels.
  if (devicePixelRatioF() != lastRatio_) {
    lastRatio_ = devicePixelRatioF();
    UpdateScrollBars();
  }
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  painter.fillRect(exposed, palette().window());
  const QImage& image = Bitmap();
  if (image.isNull()) return;

  // Work in device pixels so that each sheet pixel lands on exactly one screen pixel.
  const qreal dpr = devicePixelRatioF();
  const QRect exposedDevice(static_cast<int>(std::floor(exposed.left() * dpr)),
                            static_cast<int>(std::floor(exposed.top() * dpr)),
                            static_cast<int>(std::ceil(exposed.width() * dpr)) + 1,
                            static_cast<int>(std::ceil(exposed.height() * dpr)) + 1);
  const QRect imageDevice(ImageOrigin(), image.size());
  const QRect part = exposedDevice & imageDevice;
  if (part.isEmpty()) return;
  const QRectF target(part.left() / dpr, part.top() / dpr, part.width() / dpr, part.height() / dpr);
  painter.drawImage(target, image, QRectF(part.translated(-imageDevice.topLeft())));
}

}  // namespace quenvik
