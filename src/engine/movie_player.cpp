/*
 * Works out how to open a movie at a given time and then starts it. PlanMovieOpen makes the path
 * absolute and builds the command from the user's template or, without one, from the default
 * application's desktop entry. It stops at the first missing piece with a problem code and a
 * detail. StartPlayer looks the program up in PATH and starts it detached.
 */
#include "engine/movie_player.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/default_player.h"
#include "engine/process_start.h"

namespace quenvik {
namespace {

// Doubles the buffer on ERANGE, starting at 4096 bytes. Once the 2 MiB attempt fails, or on any
// other error, the folder falls back to "/".
std::string CurrentFolder() {
  std::vector<char> buf(4096);
  for (;;) {
    if (::getcwd(buf.data(), buf.size()) != nullptr) return buf.data();
    if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
    buf.resize(buf.size() * 2);
  }
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

MovieOpenPlan PlanMovieOpen(const std::string& playerTemplate, const std::string& movie,
                            const std::string& mimeType, double seconds) {
  MovieOpenPlan plan;
  const std::string path = AbsoluteMoviePath(movie, CurrentFolder());
  if (!playerTemplate.empty()) {
    plan.command = CommandFromTemplate(playerTemplate, path, seconds);
    // The name for messages is the program's file name, e.g. "mpv" for /usr/bin/mpv; a refused
    // template leaves it empty.
    if (!plan.command.argv.empty()) plan.player = BaseName(plan.command.argv[0]);
    return plan;
  }
  const std::optional<std::string> id = DefaultDesktopId(mimeType);
  if (!id) {
    plan.command.problem = PlayerProblem::NoDefaultApplication;
    plan.command.detail = mimeType;
    return plan;
  }
  plan.player = *id;
  const std::optional<std::string> file = FindDesktopFile(*id);
  const std::optional<DesktopEntry> entry = file ? ReadDesktopEntry(*file) : std::nullopt;
  if (!entry) {
    plan.command.problem = PlayerProblem::EntryUnreadable;
    plan.command.detail = *id;
    return plan;
  }
  // The entry's own name replaces the desktop id only when it has one.
  if (!entry->name.empty()) plan.player = entry->name;
  const std::optional<std::vector<std::string>> exec = SplitDesktopExec(entry->exec);
  if (!exec) {
    plan.command.problem = PlayerProblem::BrokenExec;
    plan.command.detail = *id;
    return plan;
  }
  plan.command =
      CommandFromDesktopExec(*exec, {entry->name, entry->icon, entry->path}, path, seconds);
  // CommandFromDesktopExec can itself report BrokenExec; the id then says which entry it was.
  if (plan.command.problem != PlayerProblem::None) plan.command.detail = *id;
  return plan;
}

std::string FindOnPath(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return name;
  const char* env = std::getenv("PATH");
  std::stringstream dirs(env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;  // never the current folder
    const std::string candidate = dir + "/" + name;
    struct stat st {};
    // Only a regular file we may execute counts; a folder or non-executable file earlier in PATH
    // is passed over.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return "";
}

int StartPlayer(const PlayerCommand& command) {
  if (command.argv.empty()) return EINVAL;
  const std::string file = FindOnPath(command.argv[0]);
  if (file.empty()) return ENOENT;
  // The resolved path is what gets executed, while argv[0] stays as the template or entry named
  // it.
  return StartDetached(file, command.argv);
}

}  // namespace quenvik
