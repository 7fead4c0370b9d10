/*
 * Gives a child's standard error a file: an anonymous memory file, or else an unnamed file in
 * /tmp. The tail is read back by position, so the file offset does not matter.
 */
#include "engine/error_capture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quenvik {

UniqueFd OpenErrorCapture() {
  UniqueFd fd(::memfd_create("quenvik-tool-errors", MFD_CLOEXEC));
  if (!fd) fd.Reset(::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  // This moves the file to descriptor 3 or above, clear of the 0 to 2 that the child's standard
  // streams take.
  if (fd && fd.Get() < 3) fd.Reset(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 3));
  return fd;
}

std::string ReadErrorCapture(int fd, std::size_t maxBytes) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return {};
  const auto size = static_cast<std::size_t>(st.st_size);
  // For example, 10000 bytes with a 4096 limit reads offsets 5904 to 9999.
  const std::size_t want = size < maxBytes ? size : maxBytes;
  std::string text(want, '\0');
  std::size_t got = 0;
  while (got < want) {
    const ssize_t n =
        ::pread(fd, text.data() + got, want - got, static_cast<off_t>(size - want + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

}  // namespace quenvik
