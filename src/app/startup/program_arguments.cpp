/*
 * Reads the command line and prepares its paths. Parsing returns at the first option; paths are
 * made absolute without "." parts and split by whether stat finds them; files whose type is
 * refused are reported. The help and version texts are plain strings, so they print before any
 * toolkit exists.
 */
#include "app/startup/program_arguments.h"

#include <sys/stat.h>

#include <cstddef>
#include <string_view>

#include "base/version.h"

namespace quenvik {

ProgramArguments ParseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments parsed;
  // After "--" every argument, even one starting with '-', is a path; a second "--" is then a path
  // too.
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // The first option decides; paths before it do not matter then.
      if (arg == "--help" || arg == "-h") return {ProgramArguments::Action::kHelp, {}, {}};
      if (arg == "--version" || arg == "-V") return {ProgramArguments::Action::kVersion, {}, {}};
      // An unknown option ends parsing at once, and paths already collected are dropped.
      return {ProgramArguments::Action::kUsageError, {}, "unknown option '" + arg + "'"};
    } else {
      parsed.paths.push_back(arg);
    }
  }
  return parsed;
}

std::string ProgramHelpText(const std::string& program) {
  return "Usage: " + program +
         " [FILE|FOLDER]...\n"
         "Makes thumbnail sheets of movies with its sheet tool (quenvik-sheet).\n"
         "\n"
         "The files and folders given are added to the list as a drop of them would add\n"
         "them: folders with their subfolders, only files of the listed types.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "  --             end of options: what follows are paths\n"
         "\n"
         "Settings: quenvik.ini beside the program when its folder can be written,\n"
         "else $XDG_CONFIG_HOME/quenvik/quenvik.ini (~/.config/quenvik/quenvik.ini).\n";
}

std::string ProgramVersionText() {
  return "Quenvik " QUENVIK_VERSION
         "\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later "
         "<https://gnu.org/licenses/gpl.html>\n";
}

namespace {

// `path` without its "." components; a path that is "." alone stays so.
std::string WithoutDotComponents(const std::string& path) {
  std::string result;
  std::size_t begin = 0;
  // begin may equal the size, so a trailing '/' yields one more, empty part. Example:
  // "./one/./a.avi" splits into ".", "one", ".", "a.avi"; the dots are skipped, leaving
  // "one/a.avi".
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + begin, end - begin);
    if (part != ".") {
      result.append(part);
      if (end < path.size()) result += '/';
    }
    begin = end + 1;
  }
  // "one/." ends with the separator the "." followed.
  if (result.size() > 1 && result.back() == '/' && path.back() != '/') result.pop_back();
  // A path made only of "." parts, such as "./.", gives an empty result and is returned unchanged.
  return result.empty() ? path : result;
}

}  // namespace

std::string AbsolutePath(const std::string& path, const std::string& cwd) {
  if (path.empty()) return path;
  // Without a current folder, a relative path stays relative, with only its "." parts removed.
  if (path[0] == '/' || cwd.empty()) return WithoutDotComponents(path);
  // A cwd of "/" gets no second separator.
  return WithoutDotComponents(cwd.back() == '/' ? cwd + path : cwd + "/" + path);
}

CommandLinePaths FindCommandLinePaths(const std::vector<std::string>& given,
                                      const std::string& cwd) {
  CommandLinePaths paths;
  for (const std::string& path : given) {
    const std::string absolute = AbsolutePath(path, cwd);
    struct stat st {};
    // stat follows links, so a link to nothing counts as missing; missing entries keep the path as
    // typed, for the message.
    if (::stat(absolute.c_str(), &st) == 0) {
      paths.found.push_back(absolute);
    } else {
      paths.missing.push_back(path);
    }
  }
  return paths;
}

void ReportUnlistedFiles(std::FILE* out, const std::string& program,
                         const std::vector<std::string>& found,
                         const std::function<bool(const std::string&)>& listed) {
  for (const std::string& path : found) {
    struct stat st {};
    // Folders and paths that stat no longer finds are passed over; only files the listed check
    // refuses are reported.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || listed(path)) continue;
    std::fprintf(out, "%s: not added, its type is not in the file types list: %s\n",
                 program.c_str(), path.c_str());
  }
}

}  // namespace quenvik
