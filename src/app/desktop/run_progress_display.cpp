#include "app/desktop/run_progress_display.h"

#include <QApplication>
#include <QChar>
#include <algorithm>
#include <cmath>

#include "app/widgets/app_icon.h"

namespace quenvik {

RunProgressDisplay::RunProgressDisplay(QWidget* window)
    : RunProgressDisplay(window, QDBusConnection::sessionBus(), QString::fromLatin1(AppId())) {}

RunProgressDisplay::RunProgressDisplay(QWidget* window, const QDBusConnection& bus,
                                       const QString& appId)
    : QObject(window),
      window_(window),
      launcher_(bus, appId + QLatin1String(".desktop")),
      notification_(bus, QApplication::applicationDisplayName(), appId, appId, this) {
  connect(&notification_, &DesktopNotification::Activated, this,
          &RunProgressDisplay::BringWindowBack);
}

RunProgressDisplay::~RunProgressDisplay() {
  // A window closed during a run leaves no bar behind on the dock.
  if (running_) launcher_.HideProgress();
}

void RunProgressDisplay::RunStarted(int total) {
  if (!running_ && window_) title_ = window_->windowTitle();
  running_ = true;
  shownPermille_ = -1;
  clock_.start();
  RunProgressed(0, total);
}

void RunProgressDisplay::RunProgressed(int done, int total) {
  if (!running_) return;
  total_ = total;
  if (window_) {
    window_->setWindowTitle(tr("%1 of %2 - %3").arg(done).arg(total).arg(title_));
  }
  // One signal per visible step of the bar, not one per movie of a long list.
  const int permille =
      total > 0 ? static_cast<int>(std::lround(1000.0 * std::clamp(done, 0, total) / total)) : 0;
  if (permille == shownPermille_) return;
  shownPermille_ = permille;
  launcher_.ShowProgress(permille / 1000.0);
}

void RunProgressDisplay::RunFinished(const QString& endMessage) {
  if (!running_) return;
  running_ = false;
  if (window_) window_->setWindowTitle(title_);
  launcher_.HideProgress();
  const bool away = window_ == nullptr || !window_->isActiveWindow();
  if (!away || clock_.elapsed() < longRun_.count()) return;
  QString summary = endMessage.section(QLatin1Char('\n'), 0, 0).trimmed();
  // Without the list of movies after it, the colon that leads to it has nothing to lead to.
  if (summary.endsWith(QLatin1Char(':'))) summary.chop(1);
  if (summary.isEmpty()) {
    summary = total_ == 1 ? tr("The movie got its sheet.")
                          : tr("All %n movies got their sheet.", nullptr, total_);
  }
  notification_.Show(summary);
}

void RunProgressDisplay::BringWindowBack() {
  if (!window_) return;
  window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace quenvik
