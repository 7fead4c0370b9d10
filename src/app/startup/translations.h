// The user's language: Qt's own catalogue (its dialogs and standard buttons) and
// Quenvik's, for the locale the environment names (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
#pragma once

#include <string>

class QCoreApplication;

namespace quenvik {

// Installs both translators into `app` (which owns them). Quenvik's catalogue is looked
// for beside the program (a build or a portable copy: <appDir>translations/) and then in
// the installed tree (share/quenvik/translations/). A missing catalogue leaves English.
void InstallTranslations(QCoreApplication& app, const std::string& appDir);

}  // namespace quenvik
