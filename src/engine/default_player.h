// The user's default application for a type of file, as the desktop's MIME associations give
// it (the same answer as `xdg-mime query default` and `gio mime`), and its desktop entry.
#pragma once

#include <optional>
#include <string>

namespace quenvik {

// The desktop entry id (e.g. "mpv.desktop") of the default application for `mimeType`
// (e.g. "video/x-matroska"): asks xdg-mime, and gio where xdg-mime is missing or has no answer.
// nullopt when neither names one.
std::optional<std::string> DefaultDesktopId(const std::string& mimeType);

// The file of desktop entry `id` in the applications folders of $XDG_DATA_HOME and
// $XDG_DATA_DIRS, in that order ("kde-foo.desktop" may also be kde/foo.desktop).
std::optional<std::string> FindDesktopFile(const std::string& id);

struct DesktopEntry {
  std::string path;
  std::string name;  // Name, unlocalised
  std::string icon;
  std::string exec;  // Exec, with the file's escapes (\s \n \t \r \\) undone
};

// The [Desktop Entry] group of the file at `path`; nullopt when it cannot be read or has no
// Exec.
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path);

}  // namespace quenvik
