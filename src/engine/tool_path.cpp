#include "engine/tool_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quenvik {

void SplitToolPath(const std::string& path, std::string& name, std::string& folder) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    name = path;
    folder.clear();
  } else {
    name = path.substr(slash + 1);
    folder = path.substr(0, slash + 1);
  }
}

std::string ToolCommandWord(const std::string& toolName) {
  // "./" pins the lookup to the tool's own folder: a bare name would be looked up beside
  // Quenvik first, running another tool of the same name. The quotes keep a name with
  // blanks whole; in the program word they are only dropped.
  return "\"./" + toolName + "\"";
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string AbsoluteToolPath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return path;
  std::string absolute = std::string(cwd) + "/" + path;
  std::free(cwd);
  return absolute;
}

}  // namespace quenvik
