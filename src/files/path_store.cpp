#include "files/path_store.h"

#include <algorithm>
#include <cstring>

namespace quenvik {

std::string_view PathStore::Add(std::string_view path) {
  if (path.empty()) return {};
  if (path.size() > left_) {
    // A path longer than a block gets a block of its own size.
    blocks_.reserve(blocks_.size() + 1);
    blocks_.emplace_back(std::max(blocks_.empty() ? kFirstBlock : kLaterBlock, path.size()));
    free_ = blocks_.back().Data();
    left_ = blocks_.back().Size();
  }
  char* copy = free_;
  std::memcpy(copy, path.data(), path.size());
  free_ += path.size();
  left_ -= path.size();
  stored_ += path.size();
  return {copy, path.size()};
}

}  // namespace quenvik
