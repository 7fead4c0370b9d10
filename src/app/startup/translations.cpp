/*
 * Installs Qt's own translations for the user's locale, then the program's from a translations
 * folder beside the executable or, failing that, the installed share folder relative to it.
 */
#include "app/startup/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#ifndef QUENVIK_INSTALLED_TRANSLATIONS
#define QUENVIK_INSTALLED_TRANSLATIONS "../../share/quenvik/translations"
#endif

namespace quenvik {

namespace {

bool LoadInto(QCoreApplication& app, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(&app);
  // A translator that fails to load or install is deleted at once rather than left as a child of
  // app.
  if (translator->load(QLocale(), name, QStringLiteral("_"), folder) &&
      QCoreApplication::installTranslator(translator)) {
    return true;
  }
  delete translator;
  return false;
}

}  // namespace

void InstallTranslations(QCoreApplication& app, const std::string& appDir) {
  LoadInto(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Without the program folder, only Qt's own texts are translated.
  if (appDir.empty()) return;
  const QString dir = QString::fromStdString(appDir);
  if (!LoadInto(app, QStringLiteral("quenvik"), dir + QStringLiteral("translations"))) {
    LoadInto(app, QStringLiteral("quenvik"), dir + QStringLiteral(QUENVIK_INSTALLED_TRANSLATIONS));
  }
}

}  // namespace quenvik
