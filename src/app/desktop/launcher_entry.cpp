#include "app/desktop/launcher_entry.h"

#include <QDBusMessage>
#include <QVariant>
#include <algorithm>

namespace quenvik {

namespace {
// Readers listen on every path; this one names the program.
constexpr char kPath[] = "/org/quenvik/Quenvik/LauncherEntry";
constexpr char kInterface[] = "com.canonical.Unity.LauncherEntry";
}  // namespace

LauncherEntry::LauncherEntry(const QDBusConnection& bus, const QString& desktopEntry)
    : bus_(bus), appUri_(QStringLiteral("application://") + desktopEntry) {}

void LauncherEntry::ShowProgress(double fraction) {
  Update({{QStringLiteral("progress"), std::clamp(fraction, 0.0, 1.0)},
          {QStringLiteral("progress-visible"), true}});
}

void LauncherEntry::HideProgress() { Update({{QStringLiteral("progress-visible"), false}}); }

void LauncherEntry::Update(const QVariantMap& properties) {
  // Without a bus there is nobody to tell: the signal is simply not sent.
  if (!bus_.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(
      QString::fromLatin1(kPath), QString::fromLatin1(kInterface), QStringLiteral("Update"));
  signal << appUri_ << properties;
  bus_.send(signal);
}

}  // namespace quenvik
