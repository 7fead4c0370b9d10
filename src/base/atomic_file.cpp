#include "base/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <thread>

#include "base/unique_fd.h"

namespace quenvik {
namespace {

// A temporary file that is removed unless it was renamed into place.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void Own(std::string path) { path_ = std::move(path); }
  const std::string& path() const { return path_; }
  void Release() { path_.clear(); }

 private:
  std::string path_;
};

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a save really replaces: the target of a symbolic link.
std::string ResolveTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link is replaced itself
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// A hidden name beside the target, as long as the target's name at most (a name near the
// file system's limit must still work): "." + the start of the name + "." + 6 random
// letters, at least 8 bytes in all.
std::string TempName(const std::string& name, std::mt19937_64& random) {
  constexpr size_t kRandom = 6;
  constexpr size_t kShortest = kRandom + 2;
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const size_t length = std::max(name.size(), kShortest);
  std::string out = "." + name.substr(0, length - kShortest) + ".";
  for (size_t i = 0; i < kRandom; ++i) out += kLetters[random() % (sizeof kLetters - 1)];
  return out;
}

// Creates a new, unique file beside `target` with `mode` (the umask applies).
UniqueFd CreateTemp(const std::string& target, mode_t mode, TempFile& temp,
                    std::error_code& error) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::string folder = FolderOf(target) + "/";
  const std::string name = NameOf(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = folder + TempName(name, random);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) {
      temp.Own(std::move(candidate));
      return UniqueFd(fd);
    }
    if (errno != EEXIST) break;
  }
  error = LastError();
  return UniqueFd();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Held shared while a temporary file exists; the signal thread takes it whole before it
// lets a termination signal end the process.
std::shared_mutex& ReplaceInProgress() {
  static std::shared_mutex m;
  return m;
}

[[noreturn]] void WaitForTermination(sigset_t set) {
  for (;;) {
    int sig = 0;
    if (::sigwait(&set, &sig) != 0) continue;
    ReplaceInProgress().lock();  // never released: the process ends here
    ::signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // not reached with the default action
  }
}

}  // namespace

void DeferTerminationDuringReplace() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaddset(&set, s);
  }
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(WaitForTermination, set).detach();
}

std::error_code ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  return ReplaceFileAtomically(path, [bytes](int fd) { return WriteAll(fd, bytes); });
}

std::error_code ReplaceFileAtomically(const std::string& path,
                                      const std::function<bool(int fd)>& write) {
  const std::string target = ResolveTarget(path);

  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return LastError();
  if (exists) {
    if (S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(old.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    // A read-only file stays as it is, as the user asked by making it so.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  }

  // Taken before the temporary file exists and given back after it is gone or renamed.
  const std::shared_lock no_termination(ReplaceInProgress());
  std::error_code error;
  TempFile temp;
  UniqueFd fd = CreateTemp(target, exists ? (old.st_mode & 07777) : 0666, temp, error);
  if (!fd) return error;

  if (exists) {
    // The umask applied at creation; the replacement keeps the old file's exact mode.
    if (::fchmod(fd.Get(), old.st_mode & 07777) != 0) return LastError();
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(fd.Get(), old.st_uid, old.st_gid);
    }
  }
  if (!write(fd.Get())) return LastError();
  if (::fsync(fd.Get()) != 0) return LastError();
  if (!fd.Close()) return LastError();
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return LastError();
  temp.Release();

  // Make the rename itself durable; the new file is in place either way.
  UniqueFd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.Get());
  return {};
}

}  // namespace quenvik
