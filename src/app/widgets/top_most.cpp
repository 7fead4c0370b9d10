#include "app/widgets/top_most.h"

#include <QWidget>
#include <QWindow>

namespace quenvik {

void ApplyStaysOnTop(QWidget& window, bool on) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
    // No native window yet: the flag is used when one is made.
    window.setWindowFlags(flags);
    return;
  }
  // QWidget::setWindowFlags would re-create the native window, hiding it and showing it
  // anew (moved and activated on some systems). Tell the live window instead: the window
  // manager changes its stacking and nothing else.
  window.overrideWindowFlags(flags);
  handle->setFlags(flags);
}

TTopMost::TTopMost(QObject* owner) : QObject(owner) { SetOnTop(true); }

TTopMost::~TTopMost() {
  // An owner that is itself being destroyed has already hidden its window; a window
  // call on it then has no visible effect and is not made.
  onTop_ = false;
  auto* window = qobject_cast<QWidget*>(parent());
  if (window != nullptr && window->isWindow() && window->isVisible()) {
    ApplyStaysOnTop(*window, false);
  }
}

void TTopMost::SetOnTop(bool on) {
  onTop_ = on;
  auto* window = qobject_cast<QWidget*>(parent());
  if (window != nullptr && window->isWindow()) ApplyStaysOnTop(*window, on);
}

}  // namespace quenvik
