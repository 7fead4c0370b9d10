// A desktop notification (org.freedesktop.Notifications) that brings the window back when
// the user activates it.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusError;

namespace quenvik {

class DesktopNotification final : public QObject {
  Q_OBJECT
 public:
  // `appName` and `iconName` (an icon theme name) say who speaks; `desktopEntry` is the
  // desktop entry's name without ".desktop", for servers that look the program up there.
  DesktopNotification(const QDBusConnection& bus, const QString& appName, const QString& iconName,
                      const QString& desktopEntry, QObject* parent = nullptr);

  // Shows `summary` (plain text), in place of the notification shown before if it is still
  // there. Returns at once; without a notification service nothing is shown, and that is
  // said once on standard error, however often this is called.
  void Show(const QString& summary);

 signals:
  // The user clicked the notification (its "default" action).
  void Activated();

 private slots:
  void Shown(uint id);
  void NotShown(const QDBusError& error);
  void ActionInvoked(uint id, const QString& action);
  void Closed(uint id, uint reason);

 private:
  QDBusConnection bus_;
  QString appName_;
  QString iconName_;
  QString desktopEntry_;
  uint id_ = 0;  // the server's id of the notification shown last, 0 for none
  bool toldUnavailable_ = false;
};

}  // namespace quenvik
