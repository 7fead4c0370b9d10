/*
 * Resolves a program name to a file path. A name containing a slash is kept, or placed under the
 * given folder when relative. A bare name is tried beside the running executable, then in the
 * given folder (or the current one), then in each PATH entry. A candidate counts when stat
 * succeeds and it is not a directory; permission to run it is not checked.
 */
#include "engine/program_lookup.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace quenvik {

namespace {

// stat follows symbolic links, so a link to a file counts and a dangling link does not.
bool IsProgramFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Joins without doubling the slash: ("/opt/", "x") and ("/opt", "x") both give "/opt/x".
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

}  // namespace

std::string OwnExecutableFolder() {
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    // readlink neither terminates nor reports truncation, so a result filling the whole buffer may
    // be cut; only a length strictly below the size is trusted, otherwise the buffer doubles.
    if (static_cast<std::size_t>(n) < buf.size()) {
      std::string path(buf.data(), static_cast<std::size_t>(n));
      const auto slash = path.rfind('/');
      if (slash == std::string::npos) return {};
      return slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    buf.resize(buf.size() * 2);
  }
}

std::string FindProgram(const std::string& name, const std::string& folder) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) {
    return name.front() == '/' || folder.empty() ? name : InFolder(folder, name);
  }

  if (const std::string own = OwnExecutableFolder(); !own.empty()) {
    if (std::string p = InFolder(own, name); IsProgramFile(p)) return p;
  }
  // With no folder, "./" keeps the check relative to the current directory.
  if (std::string p = folder.empty() ? "./" + name : InFolder(folder, name); IsProgramFile(p)) {
    return p;
  }

  const char* env = std::getenv("PATH");
  const std::string_view path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t begin = 0;
  // "<=" reads the entry after the last ':'; "/a::/b" gives "/a", an empty skipped entry, then
  // "/b".
  while (begin <= path.size()) {
    std::size_t end = path.find(':', begin);
    if (end == std::string_view::npos) end = path.size();
    if (end > begin) {
      std::string p = InFolder(std::string(path.substr(begin, end - begin)), name);
      if (IsProgramFile(p)) return p;
    }
    begin = end + 1;
  }
  return {};
}

}  // namespace quenvik
