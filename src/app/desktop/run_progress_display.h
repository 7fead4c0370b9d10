// A run's progress where the desktop shows it while the user works elsewhere: the window's
// title ("12 of 40 - Quenvik"), the task bar's progress bar (LauncherEntry), and at the end
// of a long run the window did not have the focus for, a desktop notification that brings
// the window back when clicked.
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>

#include "app/desktop/desktop_notification.h"
#include "app/desktop/launcher_entry.h"

namespace quenvik {

class RunProgressDisplay final : public QObject {
  Q_OBJECT
 public:
  // For `window`, on the session bus.
  explicit RunProgressDisplay(QWidget* window);
  // On `bus` (tests give one of their own); `appId` names the desktop entry and the icon.
  RunProgressDisplay(QWidget* window, const QDBusConnection& bus, const QString& appId);
  ~RunProgressDisplay() override;

  // A run of `total` movies begins: "0 of 40 - Quenvik", an empty bar.
  void RunStarted(int total);
  // `done` of `total` movies are dealt with.
  void RunProgressed(int done, int total);
  // The run is over: the title is the window's own again and the bar goes. When the run
  // took longer than LongRun() and the window is not the active one, `endMessage`'s first
  // line (or, when it is empty, that every movie got its sheet) is sent as a notification.
  // Call it before the end message is shown: a message box makes its window the active one.
  void RunFinished(const QString& endMessage);

  // Runs shorter than this end without a notification (5 seconds).
  void SetLongRun(std::chrono::milliseconds shortest) { longRun_ = shortest; }
  std::chrono::milliseconds LongRun() const { return longRun_; }

 private:
  void BringWindowBack();

  QPointer<QWidget> window_;
  LauncherEntry launcher_;
  DesktopNotification notification_;
  QString title_;  // the window's own title, while a run shows its progress there
  bool running_ = false;
  int total_ = 0;
  int shownPermille_ = -1;  // the bar's length last sent, in thousandths
  QElapsedTimer clock_;
  std::chrono::milliseconds longRun_{5000};
};

}  // namespace quenvik
