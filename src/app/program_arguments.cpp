/*
 * Turns the command line into an action and a list of paths, and builds the help and version texts
 * and absolute forms of paths. Options count only until "--"; the first option ends the parse and
 * drops any paths gathered before it. A lone "-" is too short to be an option and is kept as a
 * path.
 */
#include "app/program_arguments.h"

#include "base/version.h"

namespace quenvik {

ProgramArguments ParseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments parsed;
  bool options = true;
  for (const std::string& arg : args) {
    // After "--" every argument, even "--help", is taken as a path.
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // The first option decides; paths before it do not matter then.
      if (arg == "--help" || arg == "-h") return {ProgramArguments::Action::kHelp, {}, {}};
      // For "a.mkv -x" the result is a usage error reading "unknown option '-x'", with no paths.
      if (arg == "--version" || arg == "-V") return {ProgramArguments::Action::kVersion, {}, {}};
      return {ProgramArguments::Action::kUsageError, {}, "unknown option '" + arg + "'"};
    } else {
      parsed.paths.push_back(arg);
    }
  }
  // Without any option the action keeps its default value and the paths keep their command-line
  // order.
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

std::string AbsolutePath(const std::string& path, const std::string& cwd) {
  // Absolute paths, empty paths and an unknown working folder pass through unchanged; "a.mkv" with
  // cwd "/tmp" becomes "/tmp/a.mkv", and with "/tmp/" the slash is not doubled.
  if (path.empty() || path[0] == '/' || cwd.empty()) return path;
  return cwd.back() == '/' ? cwd + path : cwd + "/" + path;
}

}  // namespace quenvik
