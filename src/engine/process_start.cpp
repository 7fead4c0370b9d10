#include "engine/process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/unique_fd.h"

namespace quenvik {

namespace {

// argv as the C array that exec wants; the strings stay owned by the caller.
std::vector<char*> CArgv(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// One posix_spawn helper object (file actions or attributes), destroyed when it goes.
template <typename T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnObject {
 public:
  SpawnObject() : error_(Init(&object_)) {}
  ~SpawnObject() {
    if (error_ == 0) Destroy(&object_);
  }
  SpawnObject(const SpawnObject&) = delete;
  SpawnObject& operator=(const SpawnObject&) = delete;
  int InitError() const { return error_; }
  T* Get() { return &object_; }

 private:
  T object_;
  int error_;
};

using SpawnFileActions = SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                     posix_spawn_file_actions_destroy>;
using SpawnAttr = SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// The ended child's status; nullopt when there is none to be had, as when the system
// reaps our children itself (SIGCHLD ignored, a disposition a program may inherit).
std::optional<int> WaitForStatus(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  return status;
}

// --- Detached start. Everything below runs between fork and exec, so it only uses
// async-signal-safe calls and touches no memory allocated after the fork.

[[noreturn]] void ReportAndExit(int fd, int err) {
  ssize_t ignored = ::write(fd, &err, sizeof err);
  (void)ignored;
  ::_exit(127);
}

void CloseRangeFallback(unsigned first, unsigned last) {
  struct rlimit rl;
  unsigned limit = 65536;
  if (::getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < limit) {
    limit = static_cast<unsigned>(rl.rlim_cur);
  }
  for (unsigned fd = first; fd <= last && fd < limit; ++fd) ::close(static_cast<int>(fd));
}

void CloseRange(unsigned first, unsigned last) {
  if (first > last) return;
  if (::close_range(first, last, 0) != 0) CloseRangeFallback(first, last);
}

// Becomes the program; reports the errno of any failed step on `reportFd`.
[[noreturn]] void BecomeProgram(const char* file, char* const* argv, char* const* envp,
                                const char* folder, int reportFd) {
  if (reportFd < 3) {
    const int moved = ::fcntl(reportFd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0) ReportAndExit(reportFd, errno);
    reportFd = moved;
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);

  if (::setsid() < 0) ReportAndExit(reportFd, errno);
  if (folder != nullptr && ::chdir(folder) != 0) ReportAndExit(reportFd, errno);
  const int null = ::open("/dev/null", O_RDWR);
  if (null < 0) ReportAndExit(reportFd, errno);
  for (int fd = 0; fd < 3; ++fd) {
    if (::dup2(null, fd) < 0) ReportAndExit(reportFd, errno);
  }
  const unsigned report = static_cast<unsigned>(reportFd);
  CloseRange(3, report - 1);  // also closes `null` when it is above 2
  CloseRange(report + 1, ~0U);

  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(file, argv, envp);
  ReportAndExit(reportFd, errno);
}

}  // namespace

StartResult StartChild(const std::string& file, const std::vector<std::string>& argv, int stderrFd,
                       const std::string& folder, int stdoutFd) {
  SpawnFileActions actions;
  if (actions.InitError() != 0) return {-1, actions.InitError()};
  SpawnAttr attr;
  if (attr.InitError() != 0) return {-1, attr.InitError()};

  int err = posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
  if (err == 0) {
    err = stdoutFd < 0
              ? posix_spawn_file_actions_addopen(actions.Get(), 1, "/dev/null", O_WRONLY, 0)
              : posix_spawn_file_actions_adddup2(actions.Get(), stdoutFd, 1);
  }
  if (err == 0) {
    err = stderrFd >= 0 ? posix_spawn_file_actions_adddup2(actions.Get(), stderrFd, 2)
          : stdoutFd < 0
              ? posix_spawn_file_actions_adddup2(actions.Get(), 1, 2)
              : posix_spawn_file_actions_addopen(actions.Get(), 2, "/dev/null", O_WRONLY, 0);
  }
  if (err == 0) err = posix_spawn_file_actions_addclosefrom_np(actions.Get(), 3);
  // The child's own directory; the program's stays where the user started it.
  if (err == 0 && !folder.empty()) {
    err = posix_spawn_file_actions_addchdir_np(actions.Get(), folder.c_str());
  }

  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  if (err == 0) err = posix_spawnattr_setsigmask(attr.Get(), &none);
  if (err == 0) err = posix_spawnattr_setsigdefault(attr.Get(), &all);
  if (err == 0) {
    err = posix_spawnattr_setflags(
        attr.Get(),
        static_cast<short>(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
  }
  if (err != 0) return {-1, err};

  std::vector<char*> cargv = CArgv(argv);
  pid_t pid = -1;
  // glibc reports a failed exec here and reaps the child itself.
  err = posix_spawn(&pid, file.c_str(), actions.Get(), attr.Get(), cargv.data(), environ);
  if (err != 0) return {-1, err};
  return {pid, 0};
}

int StartDetached(const std::string& file, const std::vector<std::string>& argv,
                  const std::string& folder) {
  // Everything the children need is prepared before the fork.
  std::vector<char*> cargv = CArgv(argv);
  const char* path = file.c_str();
  const char* childFolder = folder.empty() ? nullptr : folder.c_str();
  char* const* envp = environ;

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  UniqueFd readEnd(fds[0]);
  UniqueFd writeEnd(fds[1]);

  sigset_t all, old;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &old);  // no handler of ours runs in the children
  const pid_t middle = ::_Fork();
  if (middle == 0) {
    // The middle process starts the program and ends at once, so the program is
    // re-parented and reaped by the system when it ends. vfork spares a second copy
    // of the page tables; the program side only makes system calls until exec.
    const pid_t program = ::vfork();
    if (program < 0) ReportAndExit(writeEnd.Get(), errno);
    if (program == 0) BecomeProgram(path, cargv.data(), envp, childFolder, writeEnd.Get());
    ::_exit(0);
  }
  const int forkErrno = errno;
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (middle < 0) return forkErrno;

  writeEnd.Reset();
  // Ends when the program has exec'd (close-on-exec) or reported a failure.
  int err = 0;
  ssize_t got = 0;
  while (got < static_cast<ssize_t>(sizeof err)) {
    const ssize_t n = ::read(readEnd.Get(), reinterpret_cast<char*>(&err) + got, sizeof err - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  const std::optional<int> middleStatus = WaitForStatus(middle);
  if (got == static_cast<ssize_t>(sizeof err)) return err;
  // A middle process that did not end normally may have died before the start. Without its
  // status, the closed pipe with no report is all there is: the program was started.
  if (middleStatus && (!WIFEXITED(*middleStatus) || WEXITSTATUS(*middleStatus) != 0)) {
    return ECHILD;
  }
  return 0;
}

int WaitForExit(pid_t pid) { return WaitForStatus(pid).value_or(-1); }

bool ReapIfEnded(pid_t pid, int& status) {
  for (;;) {
    int s = 0;
    const pid_t r = ::waitpid(pid, &s, WNOHANG);
    if (r == pid) {
      status = s;
      return true;
    }
    if (r == 0) return false;
    if (errno == EINTR) continue;
    status = -1;  // ECHILD: nothing left to wait for
    return true;
  }
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace quenvik
