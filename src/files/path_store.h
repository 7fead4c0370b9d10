// The bytes of a list's paths, kept in a few large blocks: a list of tens of thousands of
// files costs a few allocations instead of one string per file.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/block_arena.h"

namespace quenvik {

class PathStore {
 public:
  // A copy of `path`, valid until the store is replaced or destroyed.
  std::string_view Add(std::string_view path);
  // `bytes` of stored paths are no longer used (their rows were removed).
  void Release(std::size_t bytes) { unused_ += bytes; }
  // More bytes lie unused than are in use, and more than the first block holds: copying the
  // paths still in use into a new store would give memory back.
  bool Wasteful() const { return unused_ > kFirstBlock && unused_ > stored_ - unused_; }

 private:
  // The first block in ordinary pages, so a short list costs what its paths take.
  static constexpr std::size_t kFirstBlock = 256 * 1024;

  BlockArena bytes_{kFirstBlock};
  std::size_t stored_ = 0;
  std::size_t unused_ = 0;
};

}  // namespace quenvik
