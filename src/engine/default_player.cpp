/*
 * Finds the default application for a MIME type by asking xdg-mime, then gio, through
 * ProgramOutput; only an answer shaped like a desktop file name is accepted. FindDesktopFile
 * searches the folders in the order ApplicationFolders lists them. ReadDesktopEntry parses only
 * the [Desktop Entry] group. Each function takes the previous one's result: an id, then a path,
 * then an entry.
 */
#include "engine/default_player.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/program_output.h"

namespace quenvik {
namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  // Text made only of blanks gives "".
  if (begin == std::string::npos) return "";
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// A desktop id names a file: letters, digits and a few marks, ending in ".desktop".
bool PlausibleId(const std::string& id) {
  // ".desktop" alone is 8 characters long and is rejected.
  if (id.size() <= 8 || id.compare(id.size() - 8, 8, ".desktop") != 0) return false;
  for (const char c : id) {
    if (c == '/' || c == '\0' || c == '\n' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  // With no '/' and no leading '.', the id stays a single name inside each folder.
  return id[0] != '.';
}

std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> out;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; otherwise HOME is used, and when neither is absolute
  // there is no user folder.
  if (dataHome != nullptr && dataHome[0] == '/') {
    out.push_back(std::string(dataHome) + "/applications");
  } else if (home != nullptr && home[0] == '/') {
    out.push_back(std::string(home) + "/.local/share/applications");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // The user folder comes first, so it wins over system folders; relative entries are skipped.
  std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
  std::stringstream ss(list);
  for (std::string dir; std::getline(ss, dir, ':');) {
    if (!dir.empty() && dir[0] == '/') out.push_back(dir + "/applications");
  }
  return out;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Unescaped(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the end is kept as it stands.
    if (value[i] != '\\' || i + 1 >= value.size()) {
      out += value[i];
      continue;
    }
    switch (const char c = value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        // Unknown escapes keep their backslash, so \x stays \x.
        out += '\\';
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> DefaultDesktopId(const std::string& mimeType) {
  if (mimeType.empty() || mimeType.find('/') == std::string::npos) return std::nullopt;
  if (auto out = ProgramOutput({"xdg-mime", "query", "default", mimeType})) {
    // Some versions list several ids separated by ';': the first is the default.
    std::string id = Trimmed(*out);
    // For example, "vlc.desktop;mpv.desktop\n" gives "vlc.desktop".
    id = Trimmed(id.substr(0, id.find_first_of(";\n")));
    if (PlausibleId(id)) return id;
  }
  if (auto out = ProgramOutput({"gio", "mime", mimeType})) {
    // "Default application for “video/mp4”: mpv.desktop", then the other applications.
    const std::string first = out->substr(0, out->find('\n'));
    // The last ": " on the first line is used, since the quoted MIME type comes before it.
    const std::size_t colon = first.rfind(": ");
    if (colon != std::string::npos) {
      const std::string id = Trimmed(first.substr(colon + 2));
      if (PlausibleId(id)) return id;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindDesktopFile(const std::string& id) {
  if (!PlausibleId(id)) return std::nullopt;
  for (const std::string& folder : ApplicationFolders()) {
    // Within each folder the plain file is tried before the nested one, and both are tried before
    // the next folder.
    if (IsFile(folder + "/" + id)) return folder + "/" + id;
    // An id made from a path below the folder: its first '-' may stand for a '/'.
    const std::size_t dash = id.find('-');
    if (dash != std::string::npos && dash > 0) {
      // Only the first dash is read this way: "kde-foo.desktop" becomes kde/foo.desktop.
      const std::string nested = folder + "/" + id.substr(0, dash) + "/" + id.substr(dash + 1);
      if (IsFile(nested)) return nested;
    }
  }
  return std::nullopt;
}

std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  DesktopEntry entry;
  entry.path = path;
  bool inEntry = false;
  std::size_t lines = 0;
  // Reading stops after 9999 lines.
  for (std::string line; std::getline(in, line) && ++lines < 10000;) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Only this exact header opens the group, and any other header closes it, so later groups
      // cannot overwrite its keys.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Keys are compared whole, so localised keys such as Name[de] never match.
    const std::string key = Trimmed(line.substr(0, eq));
    const std::string value = Trimmed(line.substr(eq + 1));
    // When a key repeats, the last value wins.
    if (key == "Exec") entry.exec = Unescaped(value);
    if (key == "Name") entry.name = Unescaped(value);
    if (key == "Icon") entry.icon = Unescaped(value);
  }
  if (entry.exec.empty()) return std::nullopt;
  return entry;
}

}  // namespace quenvik
