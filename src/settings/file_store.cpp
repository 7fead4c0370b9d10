/*
 * Reads a file whole into FileContents. The errno of a failed open tells a missing path from any
 * other failure, and bytes are kept only when every read succeeded.
 */
#include "settings/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/unique_fd.h"

namespace quenvik {

FileContents ReadWholeFile(const std::string& path) {
  FileContents out;
  // O_NONBLOCK: a FIFO in the file's place must not hang the program.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) {
    out.state = (errno == ENOENT || errno == ENOTDIR) ? FileContents::State::kAbsent
                                                      : FileContents::State::kUnreadable;
    return out;
  }
  struct stat st;
  // fstat tests the descriptor that was opened, so the type checked is that of the file actually
  // read.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    out.state = FileContents::State::kUnreadable;
    return out;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is retried rather than counted as a failure.
      if (errno == EINTR) continue;
      out.state = FileContents::State::kUnreadable;
      out.bytes.clear();
      return out;
    }
    out.bytes.append(buffer, static_cast<size_t>(n));
  }
  out.state = FileContents::State::kRead;
  return out;
}

}  // namespace quenvik
