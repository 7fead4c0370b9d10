// The sheet view: one sheet pixel on one device pixel, no zoom. An image smaller than the
// view is drawn in the middle of that direction on the window colour; a larger one scrolls.
// Both scroll bars are always shown, with a size grip in the corner between them. The view
// never takes keyboard focus, so keys reach the window, and leaves the wheel to the window.
//
// Scroll positions and extents are counted in sheet pixels (device pixels), so ScrollBy and
// the arrow step move the picture by the same number of its own pixels on any screen.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <string>

#include "app/viewer/jpeg_image_loader.h"

namespace quenvik {

class SheetView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kArrowStep = 8;

  explicit SheetView(QWidget* parent = nullptr);

  // Loads the file into the view's bitmap. When the bitmap's size changes, the view scrolls
  // to the image's centre. On failure the bitmap may be empty; nothing is shown or said.
  LoadResult LoadFromFile(const std::string& fileName);

  // Adds (dx, dy) to the scroll positions, each clamped to 0 .. image extent - visible
  // extent (0 when the image fits), and redraws.
  void ScrollBy(int dx, int dy);

  int BitmapWidth() const { return Bitmap().width(); }
  int BitmapHeight() const { return Bitmap().height(); }
  const QImage& Bitmap() const { return loader_.Image(); }
  const JpegImageLoader& Loader() const { return loader_; }

  // Current scroll positions, in sheet pixels.
  QPoint ScrollPosition() const;
  // The part of the viewport the sheet can use, in device pixels.
  QSize VisibleExtent() const;
  // Where the sheet's top-left pixel lands in the viewport, in device pixels.
  QPoint ImageOrigin() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;  // ignored: the window handles the wheel

 private:
  void UpdateScrollBars();

  JpegImageLoader loader_;
  QSize lastSize_;
  qreal lastRatio_ = 0;
};

}  // namespace quenvik
