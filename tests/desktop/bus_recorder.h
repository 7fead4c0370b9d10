// What the desktop is sent over D-Bus, recorded by stand-ins on a connection of their own:
// a notification server and a listener for the task bar's LauncherEntry signals.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace quenvik::test {

struct NotifyCall {
  QString appName;
  uint replacesId;
  QString icon;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
  int timeout;
};

// org.freedesktop.Notifications, as far as a client uses it.
class NotificationServer final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  std::vector<NotifyCall> calls;

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints,
              int timeout);
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
  void CloseNotification(uint /*id*/) {}
};

struct LauncherUpdate {
  QString appUri;
  QVariantMap properties;
};

class LauncherListener final : public QObject {
  Q_OBJECT
 public:
  std::vector<LauncherUpdate> updates;

 public slots:
  void Update(const QString& appUri, const QVariantMap& properties) {
    updates.push_back({appUri, properties});
  }
};

// Runs the event loop until `done()` holds or `ms` milliseconds passed; returns done().
template <typename Pred>
bool WaitFor(Pred done, int ms = 5000);

}  // namespace quenvik::test

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace quenvik::test {

template <typename Pred>
bool WaitFor(Pred done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

}  // namespace quenvik::test
