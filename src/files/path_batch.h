// Files a walk hands over together: every path's bytes in one buffer, so a batch of
// thousands of files costs a few allocations instead of one per file, and is read in
// order from one place by the thread that takes it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "files/byte_block.h"

namespace quenvik {

class PathBatch {
 public:
  void Add(std::string_view path) {
    const std::size_t used = Bytes();
    if (used + path.size() > bytes_.Size()) Grow(std::max(used + path.size(), 2 * bytes_.Size()));
    if (!path.empty()) std::memcpy(bytes_.Data() + used, path.data(), path.size());
    ends_.push_back(used + path.size());
  }
  // Room for `files` paths of `bytes` bytes in all, so the batch fills without copying.
  void Reserve(std::size_t files, std::size_t bytes) {
    ends_.reserve(files);
    if (bytes > bytes_.Size()) Grow(bytes);
  }
  // Empties the batch, keeping its room for the next files.
  void Clear() { ends_.clear(); }
  std::size_t Size() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  // The path at `index` (below Size()), valid until the batch changes.
  std::string_view operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return {bytes_.Data() + begin, ends_[index] - begin};
  }

 private:
  std::size_t Bytes() const { return ends_.empty() ? 0 : ends_.back(); }
  void Grow(std::size_t size) {
    ByteBlock larger(size);
    if (Bytes() > 0) std::memcpy(larger.Data(), bytes_.Data(), Bytes());
    bytes_ = std::move(larger);
  }

  ByteBlock bytes_;
  std::vector<std::size_t> ends_;  // where each path ends in bytes_
};

}  // namespace quenvik
