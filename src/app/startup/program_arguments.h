// Quenvik's command line: `quenvik [OPTION] [FILE|FOLDER]...`. Read before the toolkit
// starts, so that --help and --version need no display.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quenvik {

struct ProgramArguments {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::vector<std::string> paths;  // files and folders to add, as given (bytes)
  std::string error;               // for kUsageError: one line, without the program name
};

// "--" ends the options; a lone "-" is a path. Any other argument starting with '-'
// before "--" is an option: --help (-h), --version (-V), or a usage error.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& args);

std::string ProgramHelpText(const std::string& program);
std::string ProgramVersionText();

// `path` as an absolute path against `cwd`, its "." components left out ("./one/a.avi"
// is cwd + "/one/a.avi"); nothing else changes (".." stays: a link may lead elsewhere).
std::string AbsolutePath(const std::string& path, const std::string& cwd);

// The paths of the command line made absolute against `cwd`: those that exist, in their
// order, and the ones as given that do not (each reported on its own, the rest added).
struct CommandLinePaths {
  std::vector<std::string> found;
  std::vector<std::string> missing;
};
CommandLinePaths FindCommandLinePaths(const std::vector<std::string>& given,
                                      const std::string& cwd);

// Says on `out`, a line each as for a path that names nothing, which of the `found` files
// will not be added because `listed` (the file types check of drops) refuses their type.
// Folders are left to the walk, which passes over such files without a word, as a drop does.
void ReportUnlistedFiles(std::FILE* out, const std::string& program,
                         const std::vector<std::string>& found,
                         const std::function<bool(const std::string&)>& listed);

}  // namespace quenvik
