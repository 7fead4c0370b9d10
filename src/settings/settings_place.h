// Where the settings file lives, and where the defaults shipped with the program are.
#pragma once

#include <string>

namespace quenvik {

struct SettingsPlace {
  std::string IniFile;          // read at start, written at close
  std::string ShippedDefaults;  // read instead while no file is at IniFile yet
};

// The rule: beside the program (appDir, ending with '/') when that folder can be
// written, as for a build or a portable copy; otherwise, for an installed program,
// `configHome`/quenvik/quenvik.ini. The shipped defaults are the installed
// share/quenvik/quenvik.ini, found relative to appDir (libexec/quenvik/).
SettingsPlace SettingsPlaceFor(const std::string& appDir, bool appDirWritable,
                               const std::string& configHome);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path,
// else $HOME/.config (the home folder from the password database when HOME is unset).
std::string ConfigHome();

// The rule for this process: asks the system whether appDir can be written by us.
SettingsPlace LocateSettings(const std::string& appDir);

}  // namespace quenvik
