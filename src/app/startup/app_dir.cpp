/*
 * Finds the program's folder by reading the /proc/self/exe link, doubling the buffer until the
 * target fits.
 */
#include "app/startup/app_dir.h"

#include <unistd.h>

#include <vector>

namespace quenvik {

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // A result that fills the buffer may be cut short, so only a shorter one is used.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      const std::string exe(buffer.data(), static_cast<std::size_t>(n));
      return exe.substr(0, exe.find_last_of('/') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace quenvik
