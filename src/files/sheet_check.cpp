/*
 * Checks a sheet path with stat (links followed), then opens it read-only with O_NONBLOCK so a
 * special file cannot block.
 */
#include "files/sheet_check.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "base/unique_fd.h"

namespace quenvik {

bool SheetCanBeShown(const std::string& sheetPath) {
  struct stat st {};
  if (sheetPath.empty() || ::stat(sheetPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return false;
  }
  return static_cast<bool>(UniqueFd(::open(sheetPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)));
}

}  // namespace quenvik
