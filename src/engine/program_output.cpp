/*
 * Runs a command through posix_spawnp and collects its standard output through a pipe, with stdin
 * and stderr opened on /dev/null. The parent reads until end of file against one deadline. A
 * timeout, a poll failure or output beyond the limit kills the child. The child is then waited
 * for, and output is returned only after a normal exit with status 0.
 */
#include "engine/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>

#include "base/unique_fd.h"

extern char** environ;

namespace quenvik {

std::optional<std::string> ProgramOutput(const std::vector<std::string>& argv, int timeoutMs,
                                         std::size_t maxBytes) {
  if (argv.empty()) return std::nullopt;
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of the child except through the dup2 onto descriptor 1.
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd readEnd(fds[0]);
  UniqueFd writeEnd(fds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> cargv;
  for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  cargv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read would never see end of file and every run would
  // last until the deadline.
  writeEnd.Reset();
  if (spawned != 0) return std::nullopt;

  std::string out;
  bool ok = true;
  // One deadline covers the whole run; each poll waits only for the time still left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      ok = false;
      break;
    }
    pollfd p{readEnd.Get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ok = false;
      break;
    }
    char buf[4096];
    const ssize_t n = ::read(readEnd.Get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // out can exceed maxBytes by up to one 4096-byte read before this stops the loop.
    if (out.size() > maxBytes) {
      ok = false;
      break;
    }
  }
  if (!ok) ::kill(pid, SIGKILL);
  int status = 0;
  // Retried on EINTR so a signal does not leave the child unreaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace quenvik
