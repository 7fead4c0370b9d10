// The sheet view: by default one sheet pixel on one device pixel. It can also fit the whole
// sheet into the view or zoom. An image smaller than the view is drawn in the middle of that
// direction on the window colour; a larger one scrolls. Both scroll bars are always shown.
// The view never takes keyboard focus, so keys reach the window, and leaves the wheel to the
// window.
//
// Scroll positions and extents are counted in device pixels of the picture as shown, so at
// 1:1 they are sheet pixels, and ScrollBy and the arrow step move the picture by the same
// number of its own pixels on any screen.
//
// Where the sheet carries a shot record (base/shot_record.h) the view knows its shots: the
// current shot (under the pointer, or chosen with the keys) is outlined.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

#include "app/viewer/jpeg_image_loader.h"
#include "base/shot_record.h"

namespace quenvik {

class SheetView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kArrowStep = 8;
  static constexpr double kMinZoom = 0.05;
  static constexpr double kMaxZoom = 8;

  explicit SheetView(QWidget* parent = nullptr);

  // Loads the file into the view's bitmap and reads its shot record (none when it has none,
  // when it is damaged or when it does not match the picture's size). The view then shows the
  // sheet's top-left corner. On failure the bitmap may be empty; nothing is shown or said.
  LoadResult LoadFromFile(const std::string& fileName);

  // Adds (dx, dy) to the scroll positions, each clamped to 0 .. image extent - visible
  // extent (0 when the image fits), and redraws.
  void ScrollBy(int dx, int dy);
  // Scrolls to the top-left corner of the sheet.
  void ScrollToTopLeft();

  // Zoom. ActualSize: one sheet pixel on one device pixel (the default). Fit: the whole
  // sheet in the view (never enlarged), kept so when the view's size changes. ZoomBy
  // multiplies the scale, keeping the sheet point under `anchor` (viewport coordinates) in
  // place.
  enum class ZoomMode { ActualSize, Fit, Custom };
  void SetActualSize();
  void SetFit();
  void ZoomBy(double factor, QPoint anchor);
  ZoomMode Mode() const { return mode_; }
  double Scale() const { return scale_; }

  int BitmapWidth() const { return Bitmap().width(); }
  int BitmapHeight() const { return Bitmap().height(); }
  const QImage& Bitmap() const { return loader_.Image(); }
  const JpegImageLoader& Loader() const { return loader_; }

  // Current scroll positions, in device pixels of the picture as shown.
  QPoint ScrollPosition() const;
  // The part of the viewport the sheet can use, in device pixels.
  QSize VisibleExtent() const;
  // Where the sheet's top-left pixel lands in the viewport, in device pixels.
  QPoint ImageOrigin() const;
  // The picture's size as shown, in device pixels.
  QSize ShownSize() const;

  // The shot record of the sheet shown, if it has one.
  const std::optional<ShotRecord>& Shots() const { return shots_; }
  // The shot under `pos` (viewport coordinates, logical pixels), or -1.
  int ShotAtViewportPos(QPoint pos) const;
  // Shot `index`'s rectangle in viewport coordinates (logical pixels).
  QRect ShotRectInViewport(int index) const;
  // The outlined shot, or -1; setting it redraws. Out-of-range indexes count as -1.
  int CurrentShot() const { return current_; }
  void SetCurrentShot(int index);
  // Scrolls as little as needed to show shot `index` whole (or its top-left part).
  void EnsureShotVisible(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;  // ignored: the window handles the wheel

 private:
  void UpdateScrollBars();
  void SetScale(double scale, QPoint anchorDevice);

  JpegImageLoader loader_;
  std::optional<ShotRecord> shots_;
  int current_ = -1;
  ZoomMode mode_ = ZoomMode::ActualSize;
  double scale_ = 1;
  qreal lastRatio_ = 0;
};

}  // namespace quenvik
