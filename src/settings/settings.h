// The values kept in quenvik.ini, section "mtn", as one plain value type.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/sheet_look.h"
#include "base/user_text.h"

namespace quenvik {

// Raised by SaveSettings; what() is "Unable to write to <full path>".
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every key's value: the sheet's look and the program's own settings (the key order is
// settings.cpp's). Slider fields are positions.
struct Settings : SheetLook {
  std::string Executable;  // default: appDir + "mtn.exe"
  std::vector<std::string> FileTypes{".avi", ".mpg", ".mpeg", ".wmv"};
  bool AlwaysOnTop = true;
  bool Synchronous = false;
  // The viewer's player: a command with %t for the time in seconds and %f for the movie
  // (engine/player_command.h); empty: the desktop's default application for the movie.
  std::string PlayerCommand;

  bool operator==(const Settings&) const = default;
};

// The defaults, for a program living in `appDir` (ends with '/').
Settings DefaultSettings(const std::string& appDir);

// Reads every key from `iniPath` (missing file, section or key: its default; slider
// positions clamped into their ranges). Never throws for a bad or missing file.
Settings ReadSettings(const std::string& iniPath, const std::string& appDir);

// ReadSettings of `iniPath`; while no file is there yet, of `shippedPath` (the defaults
// shipped with the program) instead. An existing but unreadable file still counts.
Settings ReadSettingsOrShipped(const std::string& iniPath, const std::string& shippedPath,
                               const std::string& appDir);

// Writes all keys in order into section "mtn" of `iniPath`, keeping every other
// line of an existing file; replaces the file atomically, so a failure leaves the old
// file whole (an existing file that cannot be read is not replaced either). A value is
// stored up to its first line break or NUL. Missing folders on the way to the file are
// made first. Throws SettingsWriteError, worded by `texts`.
void WriteSettings(const std::string& iniPath, const Settings& settings,
                   const TextTranslator& texts = EnglishTexts());

}  // namespace quenvik
