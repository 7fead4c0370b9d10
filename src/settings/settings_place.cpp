#include "settings/settings_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#ifndef QUENVIK_SHIPPED_SETTINGS
#define QUENVIK_SHIPPED_SETTINGS "../../share/quenvik/quenvik.ini"
#endif

namespace quenvik {

SettingsPlace SettingsPlaceFor(const std::string& appDir, bool appDirWritable,
                               const std::string& configHome) {
  SettingsPlace place;
  place.IniFile = appDirWritable ? appDir + "quenvik.ini" : configHome + "/quenvik/quenvik.ini";
  if (!appDir.empty()) place.ShippedDefaults = appDir + QUENVIK_SHIPPED_SETTINGS;
  return place;
}

std::string ConfigHome() {
  // The base directory specification: a relative path in XDG_CONFIG_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    return xdg;
  }
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && user->pw_dir) {
    home = user->pw_dir;
  }
  return home + "/.config";
}

SettingsPlace LocateSettings(const std::string& appDir) {
  // The effective user decides, as for the write itself; a read-only mount says no
  // even to root.
  const bool writable =
      !appDir.empty() && ::faccessat(AT_FDCWD, appDir.c_str(), W_OK, AT_EACCESS) == 0;
  return SettingsPlaceFor(appDir, writable, ConfigHome());
}

}  // namespace quenvik
