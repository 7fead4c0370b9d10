#include "app/viewer/form_viewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/viewer/sheet_view.h"
#include "app/viewer/shot_geometry.h"
#include "engine/movie_player.h"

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
// That usual frame, until the window manager has told the real one.
const QMargins kUsualFrame(4, 23, 4, 4);

constexpr double kZoomStep = 1.25;

// Qt reads "[*]" in a title as the modified-marker placeholder; "[*][*]" shows it as is.
QString TitleFor(const std::string& fileName) {
  QString title = QFile::decodeName(QByteArray::fromStdString(fileName));
  title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  return title;
}

// h:mm:ss.t, as a player shows a position, cut (not rounded) to the tenth it lies in.
QString Clock(double seconds) {
  const auto tenths = static_cast<long long>(std::floor(std::max(0.0, seconds) * 10 + 1e-6));
  const long long s = tenths / 10;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(s / 3600)
      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'))
      .arg(tenths % 10);
}

QString Decoded(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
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

  // The status line: the time of the shot under the pointer; its grip resizes the window.
  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("ViewerStatus"));
  statusText_ = new QLabel(status_);
  statusText_->setTextFormat(Qt::PlainText);
  status_->addWidget(statusText_, 1);
  status_->setFocusPolicy(Qt::NoFocus);

  // move() places the frame's top-left corner; resize() sets the client size, so the
  // frame's outer size is known only once the window manager has framed the window
  // (FitFrameOnce). Until then the client gets the size it has under a usual frame.
  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);
  placedClient_ = size();
  LayOut();
}

SheetView* TFormViewer::ImgView321() { return view_; }

void TFormViewer::KeepOnScreenOf(QWidget* anchor) { anchor_ = anchor; }

void TFormViewer::SetPlayerCommand(const std::string& command) { playerCommand_ = command; }

void TFormViewer::SetMessageHandler(std::function<void(const QString&)> handler) {
  tell_ = std::move(handler);
}

void TFormViewer::Tell(const QString& text) {
  if (tell_) {
    tell_(text);
    return;
  }
  QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok,
                  this);
  box.exec();
}

void TFormViewer::LayOut() {
  const int statusHeight = status_->sizeHint().height();
  view_->setGeometry(0, 0, width(), std::max(0, height() - statusHeight));
  status_->setGeometry(0, std::max(0, height() - statusHeight), width(), statusHeight);
}

// The stored place is in pixels of a 96-dpi screen: on a small screen, or at a large scale
// factor, it can lie mostly off screen. The frame is what must fit, title bar included, or the
// window can be neither moved nor closed with the mouse.
void TFormViewer::KeepOnScreen(bool storedSize) {
  const QWidget* anchor = anchor_ ? anchor_.data() : this;
  const QScreen* screen = anchor->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QWindow* window = windowHandle();
  QMargins m = window != nullptr ? window->frameMargins() : QMargins();
  if (m.isNull() && !frameFitted_) m = kUsualFrame;
  const QSize outer = storedSize ? QSize(kOuterWidth, kOuterHeight) : size().grownBy(m);
  const QRect client = ClientInside(QRect(pos(), outer), m, screen->availableGeometry());
  if (client.size() != size()) resize(client.size());
  placedClient_ = client.size();
  const QPoint frameTopLeft = client.topLeft() - QPoint(m.left(), m.top());
  if (frameTopLeft != pos()) move(frameTopLeft);
}

const std::string& TFormViewer::FileName() const { return fileName_; }

void TFormViewer::ShowSheet(const std::string& fileName, const std::string& movie) {
  try {
    fileName_ = fileName;
    movie_ = movie;
    pressedShot_ = -1;
    setWindowTitle(TitleFor(fileName));
    // A window that was never shown has neither laid out nor styled its children yet; the
    // view's centring needs both.
    ensurePolished();
    LayOut();
    if (!view_->LoadFromFile(fileName)) {
      close();
      return;
    }
    UpdateStatus();

    // Ordinary stacking: Qt makes a window with a parent transient for it, which would
    // keep the viewer above the main window.
    create();
    if (QWindow* window = windowHandle()) window->setTransientParent(nullptr);
    if (!isVisible()) KeepOnScreen(!frameFitted_ && size() == placedClient_);
    show();
    raise();
    activateWindow();
  } catch (...) {
    hide();
  }
}

QString TFormViewer::ShotText(int index) const {
  const auto& record = view_->Shots();
  if (!record || index < 0 || index >= static_cast<int>(record->shots.size())) return {};
  return tr("Shot %1 of %2: %3")
      .arg(index + 1)
      .arg(record->shots.size())
      .arg(Clock(record->shots[static_cast<std::size_t>(index)].seconds));
}

void TFormViewer::UpdateStatus() {
  const auto& record = view_->Shots();
  QString text;
  if (!record) {
    text = tr("This sheet does not record the times of its shots.");
  } else if (view_->CurrentShot() >= 0) {
    text = ShotText(view_->CurrentShot());
    if (!movie_.empty()) text += QStringLiteral("  ") + tr("(click or Enter: play from here)");
  } else {
    text = tr("Point at a shot to see its time.");
  }
  if (view_->Mode() != SheetView::ZoomMode::ActualSize) {
    text += QStringLiteral("  [%1%]").arg(std::lround(view_->Scale() * 100));
  }
  statusText_->setText(text);
}

void TFormViewer::SetCurrentShot(int index, bool fromKeys) {
  view_->SetCurrentShot(index);
  if (fromKeys && view_->CurrentShot() >= 0) view_->EnsureShotVisible(view_->CurrentShot());
  UpdateStatus();
}

bool TFormViewer::OpenShot(int index) {
  const auto& record = view_->Shots();
  if (!record || index < 0 || index >= static_cast<int>(record->shots.size()) || movie_.empty()) {
    return false;
  }
  const double seconds = record->shots[static_cast<std::size_t>(index)].seconds;
  const QString movieName = Decoded(movie_);
  const QString type = QMimeDatabase().mimeTypeForFile(movieName).name();
  const MovieOpenPlan plan = PlanMovieOpen(playerCommand_, movie_, type.toStdString(), seconds);
  const QString detail = QString::fromStdString(plan.command.detail);
  switch (plan.command.problem) {
    case PlayerProblem::None:
      break;
    case PlayerProblem::NoProgram:
    case PlayerProblem::OpenQuote:
    case PlayerProblem::FileInsideArgument:
      Tell(tr("The player command \"%1\" cannot be used: %2")
               .arg(QString::fromStdString(playerCommand_),
                    plan.command.problem == PlayerProblem::OpenQuote ? tr("a quote is not closed.")
                    : plan.command.problem == PlayerProblem::FileInsideArgument
                        ? tr("%f must stand as an argument of its own.")
                        : tr("it names no program.")));
      return false;
    case PlayerProblem::NoDefaultApplication:
      Tell(tr("No application is set to open movies of type %1. Name a player command in the "
              "settings, or choose a default application for this type in your desktop.")
               .arg(detail));
      return false;
    case PlayerProblem::EntryUnreadable:
    case PlayerProblem::BrokenExec:
      Tell(tr("The default application for this movie (%1) cannot be started from its desktop "
              "entry.")
               .arg(detail));
      return false;
  }
  const int error = StartPlayer(plan.command);
  const QString player = QString::fromStdString(plan.player);
  if (error != 0) {
    Tell(tr("%1 could not be started: %2")
             .arg(player, QString::fromLocal8Bit(std::strerror(error))));
    return false;
  }
  if (!plan.command.timePassed && !toldNoStartTime_) {
    toldNoStartTime_ = true;
    Tell(tr("%1 cannot be told where to start, so the movie opens at its beginning. To open "
            "movies at a shot's time, name a player command with %t in the settings (for "
            "example: mpv --start=%t %f).")
             .arg(player));
  }
  return true;
}

void TFormViewer::FormMouseWheel(int wheelDelta) { view_->ScrollBy(0, -wheelDelta); }

void TFormViewer::FormKeyUp(int key) {
  if (key == Qt::Key_Escape) close();
}

void TFormViewer::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const QPoint middle(view_->viewport()->width() / 2, view_->viewport()->height() / 2);
  auto step = [this](ShotStep s) {
    if (view_->Shots())
      SetCurrentShot(NeighbourShot(*view_->Shots(), view_->CurrentShot(), s), true);
  };
  switch (event->key()) {
    case Qt::Key_Left:
      step(ShotStep::Left);
      break;
    case Qt::Key_Right:
      step(ShotStep::Right);
      break;
    case Qt::Key_Up:
      step(ShotStep::Up);
      break;
    case Qt::Key_Down:
      step(ShotStep::Down);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat()) OpenShot(view_->CurrentShot());
      break;
    case Qt::Key_PageDown:
      emit nextSheetRequested();
      break;
    case Qt::Key_PageUp:
      emit previousSheetRequested();
      break;
    case Qt::Key_0:
      if (!ctrl) return QWidget::keyPressEvent(event);
      view_->SetFit();
      UpdateStatus();
      break;
    case Qt::Key_1:
      if (!ctrl) return QWidget::keyPressEvent(event);
      view_->SetActualSize();
      UpdateStatus();
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
      if (!ctrl) return QWidget::keyPressEvent(event);
      view_->ZoomBy(event->key() == Qt::Key_Minus ? 1 / kZoomStep : kZoomStep, middle);
      UpdateStatus();
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  event->accept();
}

void TFormViewer::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats its release under X11; the key goes up only once.
  if (event->isAutoRepeat()) return;
  FormKeyUp(event->key());
}

bool TFormViewer::HandleWheel(QWheelEvent* event, QPoint viewportPos) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int delta = event->angleDelta().y();
    if (delta != 0) {
      view_->ZoomBy(std::pow(kZoomStep, delta / 120.0), viewportPos);
      SetCurrentShot(view_->ShotAtViewportPos(viewportPos), false);
    }
    return true;
  }
  FormMouseWheel(event->angleDelta().y());
  return true;
}

void TFormViewer::wheelEvent(QWheelEvent* event) {
  HandleWheel(event, view_->viewport()->mapFrom(this, event->position().toPoint()));
  event->accept();
}

bool TFormViewer::eventFilter(QObject* watched, QEvent* event) {
  QWidget* viewport = view_->viewport();
  if (event->type() == QEvent::Wheel &&
      (watched == viewport || watched == view_->horizontalScrollBar() ||
       watched == view_->verticalScrollBar())) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = viewport->mapFromGlobal(wheel->globalPosition().toPoint());
    return HandleWheel(wheel, at);
  }
  if (watched != viewport) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
      SetCurrentShot(view_->ShotAtViewportPos(static_cast<QMouseEvent*>(event)->pos()), false);
      break;
    case QEvent::Leave:
      SetCurrentShot(-1, false);
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      pressedShot_ =
          mouse->button() == Qt::LeftButton ? view_->ShotAtViewportPos(mouse->pos()) : -1;
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int shot = view_->ShotAtViewportPos(mouse->pos());
      if (mouse->button() == Qt::LeftButton && shot >= 0 && shot == pressedShot_) OpenShot(shot);
      pressedShot_ = -1;
      break;
    }
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const int shot = view_->ShotAtViewportPos(help->pos());
      if (shot >= 0) {
        QToolTip::showText(help->globalPos(), ShotText(shot), viewport,
                           view_->ShotRectInViewport(shot));
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TFormViewer::closeEvent(QCloseEvent* event) {
  // Closing only hides: the one viewer lives as long as the program.
  event->accept();
}

void TFormViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  if (view_->Mode() == SheetView::ZoomMode::Fit) UpdateStatus();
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
// frame's outer size is the stored one (unless the size was chosen since), and keep the whole
// frame, now of its real thickness, on the screen. Done once: after that the place is the
// user's.
void TFormViewer::FitFrameOnce() {
  if (frameFitted_ || !isVisible()) return;
  const QWindow* window = windowHandle();
  if (window == nullptr || window->frameMargins().isNull()) return;
  const bool storedSize = size() == placedClient_;
  frameFitted_ = true;
  KeepOnScreen(storedSize);
}

}  // namespace quenvik
