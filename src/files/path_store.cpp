#include "files/path_store.h"

#include <algorithm>
#include <cstring>

namespace quenvik {

std::string_view PathStore::Add(std::string_view path) {
  if (path.empty()) return {};
  if (path.size() > left_) {
    // A path longer than a block gets a block of its own size.
    const std::size_t size = std::max(kBlockBytes, path.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    free_ = blocks_.back().get();
    left_ = size;
  }
  char* copy = free_;
  std::memcpy(copy, path.data(), path.size());
  free_ += path.size();
  left_ -= path.size();
  stored_ += path.size();
  return {copy, path.size()};
}

}  // namespace quenvik
