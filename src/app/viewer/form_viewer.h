// The sheet viewer window: a second, ordinary top-level window that shows one movie's
// thumbnail sheet. It is created hidden and lives until the program ends; closing it
// (close button, Escape, close()) only hides it.
//
// Where the sheet records its shots, the viewer is an index into the movie: the shot under
// the pointer is outlined and its time shown (tooltip and status line), the arrow keys move
// between shots, and Enter or a click opens the movie in a player at that shot's time.
//
// Keys: Escape hides; arrows move between shots; Enter/Return opens the current shot; Page
// Down/Page Up ask for the next/previous listed movie's sheet (nextSheetRequested,
// previousSheetRequested); Ctrl+0 fits the sheet into the window, Ctrl+1 shows it 1:1 (the
// default); Ctrl with + or - and Ctrl with the wheel zoom.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QStatusBar;
class QWheelEvent;

namespace quenvik {

class SheetView;  // sheet_view.h

class TFormViewer : public QWidget {
  Q_OBJECT
 public:
  // Always a top-level window, also with a parent (the parent only owns it).
  explicit TFormViewer(QWidget* parent = nullptr);

  // Shows the sheet at `fileName` (the path's bytes, used as they stand): sets the
  // caption, loads the file, shows the sheet's top-left corner, then shows the window and
  // brings it to the front. A file that does not load hides the window instead, without a
  // message. Never throws. `movie` is the movie the sheet was made of, which a chosen shot
  // opens (empty: shots show their times but open nothing).
  void ShowSheet(const std::string& fileName, const std::string& movie = "");

  SheetView* ImgView321();
  QStatusBar* StatusBar() { return status_; }

  // The window whose screen the viewer is kept on (the main window); without one, the
  // viewer's own screen. Each time the viewer is shown, its frame (decoration included, once
  // the window manager has framed it) is moved, and where larger shrunk, into that screen's
  // available area.
  void KeepOnScreenOf(QWidget* anchor);

  // The player command that opens a movie at a shot (the "PlayerCommand" setting: %t the
  // time in seconds, %f the movie); empty: the desktop's default application for the movie.
  void SetPlayerCommand(const std::string& command);
  const std::string& PlayerCommand() const { return playerCommand_; }

  // Where the viewer's messages go (a player that cannot be started or told a time);
  // by default a message box over the viewer.
  void SetMessageHandler(std::function<void(const QString&)> handler);

  // The path last passed to ShowSheet, as bytes (the caption shows its decoded form).
  const std::string& FileName() const;
  const std::string& Movie() const { return movie_; }

  // Wheel handler: scrolls the view by (0, -wheelDelta) sheet pixels, 120 per notch.
  void FormMouseWheel(int wheelDelta);
  // Key-release handler: Escape (Qt::Key_Escape) hides the window; other keys do nothing.
  void FormKeyUp(int key);

  // Opens the movie at shot `index`'s time in the player; false when nothing was started
  // (no such shot, no movie, no player: the user is told why).
  bool OpenShot(int index);
  // The text of shot `index` for the tooltip and the status line, e.g. "Shot 5 of 12:
  // 0:08:00.1".
  QString ShotText(int index) const;

 signals:
  // Page Down and Page Up: show the next or previous listed movie that has a sheet.
  void nextSheetRequested();
  void previousSheetRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;  // -> FormKeyUp
  void wheelEvent(QWheelEvent* event) override;     // -> FormMouseWheel
  void closeEvent(QCloseEvent* event) override;     // hides only
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void LayOut();
  void FitFrameOnce();
  void KeepOnScreen(bool storedSize);
  void SetCurrentShot(int index, bool fromKeys);
  void UpdateStatus();
  void Tell(const QString& text);
  bool HandleWheel(QWheelEvent* event, QPoint viewportPos);

  SheetView* view_ = nullptr;
  QStatusBar* status_ = nullptr;
  QLabel* statusText_ = nullptr;
  std::string fileName_;
  std::string movie_;
  std::string playerCommand_;
  std::function<void(const QString&)> tell_;
  bool frameFitted_ = false;
  QSize placedClient_;            // the client size the viewer last chose itself
  bool toldNoStartTime_ = false;  // told once per program run
  int pressedShot_ = -1;
  QPointer<QWidget> anchor_;
};

}  // namespace quenvik
