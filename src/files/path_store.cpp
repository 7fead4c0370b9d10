/*
 * Copies each non-empty path into the bytes_ arena and adds its length to stored_, which Wasteful
 * weighs against released bytes.
 */
#include "files/path_store.h"

#include <cstring>

namespace quenvik {

std::string_view PathStore::Add(std::string_view path) {
  if (path.empty()) return {};
  char* copy = bytes_.Cut(path.size());
  std::memcpy(copy, path.data(), path.size());
  stored_ += path.size();
  return {copy, path.size()};
}

}  // namespace quenvik
