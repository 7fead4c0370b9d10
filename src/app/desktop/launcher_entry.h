// A run's progress on the task bar or dock: the com.canonical.Unity.LauncherEntry "Update"
// signal, which KDE Plasma's task manager and the Ubuntu and Dash-to-Dock docks read for the
// launcher of the desktop entry it names.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

namespace quenvik {

class LauncherEntry {
 public:
  // `desktopEntry`: the desktop entry's file name ("org.quenvik.Quenvik.desktop").
  LauncherEntry(const QDBusConnection& bus, const QString& desktopEntry);

  // A bar at `fraction` (0 to 1) of its length.
  void ShowProgress(double fraction);
  // No bar.
  void HideProgress();

  // The address the signals name: "application://" + the desktop entry's file name.
  const QString& AppUri() const { return appUri_; }

 private:
  void Update(const QVariantMap& properties);

  QDBusConnection bus_;
  QString appUri_;
};

}  // namespace quenvik
