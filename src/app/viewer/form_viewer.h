// The sheet viewer window: a second, ordinary top-level window that shows one movie's
// thumbnail sheet. It is created hidden and lives until the program ends; closing it
// (close button, Escape, close()) only hides it.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>

class QCloseEvent;
class QKeyEvent;
class QWheelEvent;

namespace quenvik {

class SheetView;  // sheet_view.h

class TFormViewer : public QWidget {
  Q_OBJECT
 public:
  // Always a top-level window, also with a parent (the parent only owns it).
  explicit TFormViewer(QWidget* parent = nullptr);

  // Shows the sheet at `fileName` (the path's bytes, used as they stand): sets the
  // caption, loads the file, puts the sheet's top edge at the top of the view, then shows
  // the window and brings it to the front. A file that does not load hides the window
  // instead, without a message. Never throws.
  void ShowSheet(const std::string& fileName);

  SheetView* ImgView321();

  // The window whose screen the viewer is kept on (the main window); without one, the
  // viewer's own screen. Each time the viewer is shown, its frame is moved (and, where it
  // is larger, shrunk) into that screen's available area.
  void KeepOnScreenOf(QWidget* anchor);

  // The path last passed to ShowSheet, as bytes (the caption shows its decoded form).
  const std::string& FileName() const;

  // Wheel handler: scrolls the view by (0, -wheelDelta) sheet pixels, 120 per notch.
  void FormMouseWheel(int wheelDelta);
  // Key-release handler: Escape (Qt::Key_Escape) hides the window; other keys do nothing.
  void FormKeyUp(int key);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;  // -> FormKeyUp
  void wheelEvent(QWheelEvent* event) override;     // -> FormMouseWheel
  void closeEvent(QCloseEvent* event) override;     // hides only
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void FitFrameOnce();
  void KeepOnScreen();

  SheetView* view_ = nullptr;
  std::string fileName_;
  bool frameFitted_ = false;
  QPointer<QWidget> anchor_;
};

// `frame` moved into `area` (and first shrunk to it where it is larger).
QRect KeptInside(const QRect& frame, const QRect& area);

}  // namespace quenvik
