#include "app/desktop/desktop_notification.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstdio>

namespace quenvik {

namespace {
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
// A server that is there answers at once; the window never waits for it.
constexpr int kReplyTimeoutMs = 5000;
// The "normal" urgency.
constexpr unsigned char kNormalUrgency = 1;
}  // namespace

DesktopNotification::DesktopNotification(const QDBusConnection& bus, const QString& appName,
                                         const QString& iconName, const QString& desktopEntry,
                                         QObject* parent)
    : QObject(parent),
      bus_(bus),
      appName_(appName),
      iconName_(iconName),
      desktopEntry_(desktopEntry) {
  if (!bus_.isConnected()) return;
  // Only the notification service's own signals count: another program on the bus cannot
  // raise the window by sending one.
  bus_.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
               QString::fromLatin1(kInterface), QStringLiteral("ActionInvoked"), this,
               SLOT(ActionInvoked(uint, QString)));
  bus_.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
               QString::fromLatin1(kInterface), QStringLiteral("NotificationClosed"), this,
               SLOT(Closed(uint, uint)));
}

void DesktopNotification::Show(const QString& summary) {
  if (!bus_.isConnected()) {
    NotShown(QDBusError(QDBusError::Disconnected, QStringLiteral("no session bus")));
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                     QString::fromLatin1(kInterface), QStringLiteral("Notify"));
  const QVariantMap hints = {
      {QStringLiteral("desktop-entry"), desktopEntry_},
      {QStringLiteral("urgency"), QVariant::fromValue(kNormalUrgency)},
  };
  // "default" is the action of a click on the notification itself; its label is shown
  // by servers that show actions as buttons.
  call << appName_ << id_ << iconName_ << summary << QString()
       << QStringList{QStringLiteral("default"), tr("Show")} << hints << -1;
  bus_.callWithCallback(call, this, SLOT(Shown(uint)), SLOT(NotShown(QDBusError)), kReplyTimeoutMs);
}

void DesktopNotification::Shown(uint id) { id_ = id; }

void DesktopNotification::NotShown(const QDBusError& error) {
  if (toldUnavailable_) return;
  toldUnavailable_ = true;
  const QByteArray line =
      (tr("quenvik: no desktop notification: %1").arg(error.message()) + QLatin1Char('\n'))
          .toLocal8Bit();
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

void DesktopNotification::ActionInvoked(uint id, const QString& action) {
  if (id == 0 || id != id_ || action != QLatin1String("default")) return;
  emit Activated();
}

void DesktopNotification::Closed(uint id, uint /*reason*/) {
  if (id != 0 && id == id_) id_ = 0;
}

}  // namespace quenvik
