// Files a walk hands over together: every path's bytes in one buffer, so a batch of
// thousands of files costs a few allocations instead of one per file, and is read in
// order from one place by the thread that takes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

class PathBatch {
 public:
  void Add(std::string_view path) {
    bytes_.append(path);
    ends_.push_back(bytes_.size());
  }
  // Room for `files` paths of `bytes` bytes in all, so the batch fills without copying.
  void Reserve(std::size_t files, std::size_t bytes) {
    ends_.reserve(files);
    bytes_.reserve(bytes);
  }
  // Empties the batch, keeping its room for the next files.
  void Clear() {
    bytes_.clear();
    ends_.clear();
  }
  std::size_t Size() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  // The path at `index` (below Size()), valid until the batch changes.
  std::string_view operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;  // where each path ends in bytes_
};

}  // namespace quenvik
