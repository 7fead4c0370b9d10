/*
 * Shows the loader's decoded image at a scale and scroll position that are all counted in device
 * pixels, and outlines one shot of the sheet's shot record. UpdateScrollBars turns the shown size
 * minus the visible extent into the scroll ranges, and in Fit mode first recomputes the scale; the
 * other methods call it before they set scroll values, so those values are clamped against ranges
 * for the current image and scale. ImageOrigin turns the scroll values into the sheet's top-left
 * corner in the viewport. Painting, shot hit testing and shot rectangles all go through it and the
 * scale, so a scroll only needs a repaint.
 */
#include "app/viewer/sheet_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/viewer/shot_geometry.h"

namespace quenvik {

namespace {

// Clamps a wide sum into 0 .. high, with a negative high taken as 0, so adding a delta to a scroll
// value cannot overflow int; e.g. value 10 plus dx -30 gives 0.
int Clamp(long long value, int high) {
  return static_cast<int>(std::clamp<long long>(value, 0, std::max(high, 0)));
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);

  // paintEvent covers every pixel: the sheet, and the window colour around it.
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);  // the shot under the pointer

  horizontalScrollBar()->setSingleStep(kArrowStep);
  verticalScrollBar()->setSingleStep(kArrowStep);
  // With no bitmap yet, both ranges come out as 0.
  UpdateScrollBars();
}

QSize SheetView::VisibleExtent() const {
  // maximumViewportSize follows the widget's own geometry, which is already right while the
  // window is still hidden and the viewport not yet laid out; with both bars always on, it
  // is the viewport's size.
  const QSize logical = maximumViewportSize().expandedTo(QSize(0, 0));
  // The small epsilon keeps products such as 1249.9999999 from flooring to one pixel less; e.g.
  // 1000 logical pixels at ratio 1.25 give 1250.
  const qreal dpr = devicePixelRatioF();
  return QSize(static_cast<int>(std::floor(logical.width() * dpr + 1e-6)),
               static_cast<int>(std::floor(logical.height() * dpr + 1e-6)));
}

QSize SheetView::ShownSize() const {
  const QSize size = Bitmap().size();
  // At exactly 1 the size is used as is; otherwise each side is rounded and kept at least 1, e.g.
  // 3000 x 200 at 0.05 gives 150 x 10.
  if (scale_ == 1) return size;
  return QSize(std::max(1, static_cast<int>(std::lround(size.width() * scale_))),
               std::max(1, static_cast<int>(std::lround(size.height() * scale_))));
}

QPoint SheetView::ScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint SheetView::ImageOrigin() const {
  const QSize visible = VisibleExtent();
  const QSize shown = ShownSize();
  // A picture narrower than the view is centred and its scroll value ignored, e.g. visible 1000
  // and shown 600 give x = 200. A wider one is shifted by the scroll value, e.g. scroll 500 gives
  // x = -500.
  const int x = shown.width() < visible.width() ? (visible.width() - shown.width()) / 2
                                                : -horizontalScrollBar()->value();
  const int y = shown.height() < visible.height() ? (visible.height() - shown.height()) / 2
                                                  : -verticalScrollBar()->value();
  return QPoint(x, y);
}

void SheetView::UpdateScrollBars() {
  // Recomputing the fit scale on every call keeps a Fit view fitted after each resize or load.
  if (mode_ == ZoomMode::Fit) scale_ = FitScale(Bitmap().size(), VisibleExtent());
  const QSize visible = VisibleExtent();
  const QSize shown = Bitmap().isNull() ? QSize(0, 0) : ShownSize();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // E.g. shown 3000 in a visible 1000 gives the range 0 .. 2000 with a page step of 1000.
  h->setRange(0, std::max(0, shown.width() - visible.width()));
  v->setRange(0, std::max(0, shown.height() - visible.height()));
  h->setPageStep(std::max(1, visible.width()));
  v->setPageStep(std::max(1, visible.height()));
}

LoadResult SheetView::LoadFromFile(const std::string& fileName) {
  LoadResult result = loader_.Load(fileName);
  // The old record and outline are dropped before the result is looked at, so a failed load leaves
  // no shots.
  shots_.reset();
  current_ = -1;
  if (result) {
    // A record for another size (the picture was scaled after it was made) does not apply.
    std::optional<ShotRecord> record = ReadShotRecord(fileName);
    if (record && record->sheetWidth == BitmapWidth() && record->sheetHeight == BitmapHeight()) {
      shots_ = std::move(record);
    }
  }
  if (mode_ == ZoomMode::Custom) scale_ = std::clamp(scale_, kMinZoom, kMaxZoom);
  // This recomputes the ranges (and the Fit scale) for the new picture before scrolling to 0, 0.
  ScrollToTopLeft();
  return result;
}

void SheetView::ScrollToTopLeft() {
  UpdateScrollBars();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void SheetView::ScrollBy(int dx, int dy) {
  UpdateScrollBars();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // The sum is taken in long long and then clamped, e.g. value 1990 plus dy 50 with maximum 2000
  // gives 2000.
  h->setValue(Clamp(static_cast<long long>(h->value()) + dx, h->maximum()));
  v->setValue(Clamp(static_cast<long long>(v->value()) + dy, v->maximum()));
  viewport()->update();
}

void SheetView::SetScale(double scale, QPoint anchorDevice) {
  // The sheet point is taken with the old origin and scale, before either changes.
  const QPointF sheetPoint = SheetPointOf(anchorDevice, ImageOrigin(), scale_);
  scale_ = scale;
  UpdateScrollBars();
  // The same sheet point under the anchor, as far as the scroll range allows.
  const QPointF shownPoint = sheetPoint * scale_;
  // The scroll value that puts that point back under the anchor is its shown position minus the
  // anchor. E.g. sheet point (1000, 800) at new scale 2 under anchor (500, 300) gives scroll
  // values (1500, 1300), each clamped to its range.
  horizontalScrollBar()->setValue(
      Clamp(std::llround(shownPoint.x() - anchorDevice.x()), horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(
      Clamp(std::llround(shownPoint.y() - anchorDevice.y()), verticalScrollBar()->maximum()));
  viewport()->update();
}

void SheetView::SetActualSize() {
  const QSize visible = VisibleExtent();
  mode_ = ZoomMode::ActualSize;
  // The anchor is the middle of the view, so the sheet point there stays in place.
  SetScale(1, QPoint(visible.width() / 2, visible.height() / 2));
}

void SheetView::SetFit() {
  mode_ = ZoomMode::Fit;
  UpdateScrollBars();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void SheetView::ZoomBy(double factor, QPoint anchor) {
  // `!(factor > 0)` also turns away NaN.
  if (Bitmap().isNull() || !(factor > 0)) return;
  const double scale = std::clamp(scale_ * factor, kMinZoom, kMaxZoom);
  // A product that lands within 1e-9 of 1 is snapped to exactly 1 and counts as ActualSize.
  mode_ = std::abs(scale - 1) < 1e-9 ? ZoomMode::ActualSize : ZoomMode::Custom;
  const qreal dpr = devicePixelRatioF();
  // The anchor arrives in logical pixels and is turned into device pixels, truncated.
  SetScale(mode_ == ZoomMode::ActualSize ? 1 : scale,
           QPoint(static_cast<int>(anchor.x() * dpr), static_cast<int>(anchor.y() * dpr)));
}

int SheetView::ShotAtViewportPos(QPoint pos) const {
  if (!shots_) return -1;
  const qreal dpr = devicePixelRatioF();
  // The middle of the device pixel under the logical point.
  const QPointF device(std::floor(pos.x() * dpr) + 0.5, std::floor(pos.y() * dpr) + 0.5);
  return ShotAt(*shots_, SheetPointOf(device, ImageOrigin(), scale_));
}

QRect SheetView::ShotRectInViewport(int index) const {
  if (!shots_ || index < 0 || index >= static_cast<int>(shots_->shots.size())) return {};
  const ShotPlace& s = shots_->shots[static_cast<std::size_t>(index)];
  const QPoint o = ImageOrigin();
  const qreal dpr = devicePixelRatioF();
  // Shown device coordinates are turned back into logical ones. Left and top are floored and right
  // and bottom ceiled, so the rectangle covers every partly covered pixel. E.g. origin 0, scale 1,
  // ratio 2 and a shot at x 5 of width 10 give left 2 and width 6.
  const double left = (o.x() + s.x * scale_) / dpr;
  const double top = (o.y() + s.y * scale_) / dpr;
  const double right = (o.x() + (s.x + s.width) * scale_) / dpr;
  const double bottom = (o.y() + (s.y + s.height) * scale_) / dpr;
  const int l = static_cast<int>(std::floor(left));
  const int t = static_cast<int>(std::floor(top));
  return QRect(l, t, std::max(1, static_cast<int>(std::ceil(right)) - l),
               std::max(1, static_cast<int>(std::ceil(bottom)) - t));
}

void SheetView::SetCurrentShot(int index) {
  if (!shots_ || index < 0 || index >= static_cast<int>(shots_->shots.size())) index = -1;
  // An unchanged index causes no repaint.
  if (index == current_) return;
  current_ = index;
  viewport()->update();
}

void SheetView::EnsureShotVisible(int index) {
  if (!shots_ || index < 0 || index >= static_cast<int>(shots_->shots.size())) return;
  const ShotPlace& s = shots_->shots[static_cast<std::size_t>(index)];
  const QSize visible = VisibleExtent();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // The end is brought into view first and the start second, so for a shot longer than the view
  // its start wins. E.g. value 500, extent 1000 and a shot spanning 100 .. 1400 leave 500 after
  // the first test and 100 after the second. The positions leave out ImageOrigin; when the picture
  // is centred the range is 0 and Clamp yields 0.
  auto bring = [](QScrollBar* bar, double start, double end, int extent) {
    int value = bar->value();
    if (end - value > extent) value = static_cast<int>(std::ceil(end)) - extent;
    if (start < value) value = static_cast<int>(std::floor(start));
    bar->setValue(Clamp(value, bar->maximum()));
  };
  bring(h, s.x * scale_, (s.x + s.width) * scale_, visible.width());
  bring(v, s.y * scale_, (s.y + s.height) * scale_, visible.height());
  viewport()->update();
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// Painting reads the scroll values itself, so instead of shifting the viewport's pixels the whole
// viewport is only repainted.
void SheetView::scrollContentsBy(int, int) { viewport()->update(); }

// Ignoring the event lets it propagate to the parent widgets.
void SheetView::wheelEvent(QWheelEvent* event) { event->ignore(); }

void SheetView::paintEvent(QPaintEvent* event) {
  // Moving to a screen of another pixel ratio changes the extents in device pixels.
  if (devicePixelRatioF() != lastRatio_) {
    lastRatio_ = devicePixelRatioF();
    UpdateScrollBars();
  }
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  painter.fillRect(exposed, palette().window());
  const QImage& image = Bitmap();
  if (image.isNull()) return;

  // Work in device pixels so that at 1:1 each sheet pixel lands on exactly one screen pixel.
  const qreal dpr = devicePixelRatioF();
  // The exposed rectangle goes into device pixels with its corner floored and its size ceiled plus
  // one, so at fractional ratios the partly covered edge pixels are drawn too.
  const QRect exposedDevice(static_cast<int>(std::floor(exposed.left() * dpr)),
                            static_cast<int>(std::floor(exposed.top() * dpr)),
                            static_cast<int>(std::ceil(exposed.width() * dpr)) + 1,
                            static_cast<int>(std::ceil(exposed.height() * dpr)) + 1);
  const QRect imageDevice(ImageOrigin(), ShownSize());
  const QRect part = exposedDevice & imageDevice;
  if (!part.isEmpty()) {
    const QRectF target(part.left() / dpr, part.top() / dpr, part.width() / dpr,
                        part.height() / dpr);
    // Offsets within the shown picture are divided by the scale to give sheet pixels. E.g. a part
    // at device x 100 with origin -500 is shown x 600, which is sheet x 300 at scale 2.
    const QRectF shownPart(part.translated(-imageDevice.topLeft()));
    const QRectF source(shownPart.left() / scale_, shownPart.top() / scale_,
                        shownPart.width() / scale_, shownPart.height() / scale_);
    // Shrunk, the sheet is smoothed; enlarged, its pixels stay sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1);
    painter.drawImage(target, image, source);
  }

  if (current_ >= 0) {
    // The outline: a light band with a dark edge on both sides, seen on any picture.
    const QRect r = ShotRectInViewport(current_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    // Black lines run at the rectangle's edge and three pixels in. The 2-pixel light pen, centred
    // two pixels in, fills the band between them; the -1 keeps the outer line inside the
    // rectangle.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.drawRect(r.adjusted(3, 3, -4, -4));
    painter.setPen(QPen(palette().highlight().color().lighter(130), 2));
    painter.drawRect(QRectF(r).adjusted(2, 2, -2, -2));
  }
}

}  // namespace quenvik
