#include "app/viewer/form_viewer.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "app/viewer/sheet_view.h"

namespace quenvik {

namespace {

// The window's stored place and outer (frame) size, and the client size that goes with it
// under a frame of the usual thickness.
constexpr int kLeft = 532;
constexpr int kTop = 189;
constexpr int kOuterWidth = 681;
constexpr int kOuterHeight = 560;
constexpr int kClientWidth = 673;
constexpr int kClientHeight = 533;

// Qt reads "[*]" in a title as the modified-marker placeholder; "[*][*]" shows it as is.
QString TitleFor(const std::string& fileName) {
  QString title = QFile::decodeName(QByteArray::fromStdString(fileName));
  title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  return title;
}

}  // namespace

TFormViewer::TFormViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  // An auxiliary window: closing it never ends the program, and when the main window
  // closes, the program ends whether or not this one is shown.
  setAttribute(Qt::WA_QuitOnClose, false);
  setObjectName(QStringLiteral("FormViewer"));
  setBackgroundRole(QPalette::Window);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  // No icon of its own: a window without one shows the application's icon.

  view_ = new SheetView(this);
  view_->setObjectName(QStringLiteral("ImgView321"));
  // The wheel scrolls by the window's rule wherever it turns, bars included.
  view_->viewport()->installEventFilter(this);
  view_->horizontalScrollBar()->installEventFilter(this);
  view_->verticalScrollBar()->installEventFilter(this);

  // move() places the frame's top-left corner; resize() sets the client size, so the
  // frame's outer size is known only once the window manager has framed the window
  // (FitFrameOnce). Until then the client gets the size it has under a usual frame.
  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);
  view_->setGeometry(rect());
}

SheetView* TFormViewer::ImgView321() { return view_; }

void TFormViewer::KeepOnScreenOf(QWidget* anchor) { anchor_ = anchor; }

QRect KeptInside(const QRect& frame, const QRect& area) {
  if (area.isEmpty()) return frame;
  QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
  kept.moveLeft(std::clamp(kept.left(), area.left(), area.right() + 1 - kept.width()));
  kept.moveTop(std::clamp(kept.top(), area.top(), area.bottom() + 1 - kept.height()));
  return kept;
}

// The stored place is in pixels of a 96-dpi screen: on a small screen, or at a large scale
// factor, it can lie mostly off screen.
void TFormViewer::KeepOnScreen() {
  const QWidget* anchor = anchor_ ? anchor_.data() : this;
  const QScreen* screen = anchor->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QWindow* window = windowHandle();
  const QMargins m = window != nullptr ? window->frameMargins() : QMargins();
  const QRect frame(pos(), size().grownBy(m));
  const QRect kept = KeptInside(frame, screen->availableGeometry());
  if (kept.size() != frame.size()) resize(kept.size().shrunkBy(m));
  if (kept.topLeft() != frame.topLeft()) move(kept.topLeft());
}

const std::string& TFormViewer::FileName() const { return fileName_; }

void TFormViewer::ShowSheet(const std::string& fileName) {
  try {
    fileName_ = fileName;
    setWindowTitle(TitleFor(fileName));
    // A window that was never shown has neither laid out nor styled its children yet; the
    // view's centring needs both.
    ensurePolished();
    view_->setGeometry(rect());
    if (!view_->LoadFromFile(fileName)) {
      close();
      return;
    }
    view_->ScrollBy(0, -view_->BitmapHeight());

    // Ordinary stacking: Qt makes a window with a parent transient for it, which would
    // keep the viewer above the main window.
    create();
    if (QWindow* window = windowHandle()) window->setTransientParent(nullptr);
    if (!isVisible()) KeepOnScreen();
    show();
    raise();
    activateWindow();
  } catch (...) {
    hide();
  }
}

void TFormViewer::FormMouseWheel(int wheelDelta) { view_->ScrollBy(0, -wheelDelta); }

void TFormViewer::FormKeyUp(int key) {
  if (key == Qt::Key_Escape) close();
}

void TFormViewer::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats its release under X11; the key goes up only once.
  if (event->isAutoRepeat()) return;
  FormKeyUp(event->key());
}

void TFormViewer::wheelEvent(QWheelEvent* event) {
  FormMouseWheel(event->angleDelta().y());
  event->accept();
}

bool TFormViewer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel &&
      (watched == view_->viewport() || watched == view_->horizontalScrollBar() ||
       watched == view_->verticalScrollBar())) {
    FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFormViewer::closeEvent(QCloseEvent* event) {
  // Closing only hides: the one viewer lives as long as the program.
  event->accept();
}

void TFormViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

void TFormViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitFrameOnce();
}

void TFormViewer::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitFrameOnce();
}

// Once the window manager has put its frame around the window, size the client so that the
// frame's outer size is the stored one. Done once: after that the size is the user's.
void TFormViewer::FitFrameOnce() {
  if (frameFitted_ || !isVisible()) return;
  if (size() != QSize(kClientWidth, kClientHeight)) {
    frameFitted_ = true;  // the size has been chosen already
    return;
  }
  const QWindow* window = windowHandle();
  if (window == nullptr) return;
  const QMargins m = window->frameMargins();
  if (m.isNull()) return;
  frameFitted_ = true;
  resize(kOuterWidth - m.left() - m.right(), kOuterHeight - m.top() - m.bottom());
  KeepOnScreen();  // now with the frame's real thickness
}

}  // namespace quenvik
