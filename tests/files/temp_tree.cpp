/*
 * Creates the files, folders and links that the tests need below the scratch root, creating
 * missing parent folders first. ListingOrder reports a folder's entries in raw readdir order
 * without dot names, so tests can predict walk order, and OpenDescriptorCount lets tests detect
 * listings left open.
 */
#include "temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quenvik::test {

std::string TempTree::Path(const std::string& relative) const { return dir_ / relative; }

std::string TempTree::File(const std::string& relative) {
  const std::string path = Path(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // O_TRUNC empties a file that already exists; a failure throws rather than returning a path that
  // was never created.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  ::close(fd);
  return path;
}

std::string TempTree::Dir(const std::string& relative) {
  const std::string path = Path(relative);
  std::filesystem::create_directories(path);
  return path;
}

std::string TempTree::Link(const std::string& relative, const std::string& target) {
  const std::string path = Path(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The target is stored exactly as given, so a relative target resolves from the link's own
  // folder.
  if (::symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("symlink failed");
  return path;
}

std::vector<std::string> ListingOrder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    // A leading dot drops ".", ".." and every hidden name alike.
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

int OpenDescriptorCount() {
  int count = 0;
  // Each entry in /proc/self/fd is one open descriptor; the count includes the one this iteration
  // itself holds, an offset that cancels out when two counts are compared.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

}  // namespace quenvik::test
