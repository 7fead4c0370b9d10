/*
 * Cuts each piece by moving a cursor through the newest block.
 */
#include "files/block_arena.h"

#include <algorithm>

namespace quenvik {

char* BlockArena::Cut(std::size_t bytes) {
  if (bytes > left_) {
    blocks_.reserve(blocks_.size() + 1);
    // A 3 MiB request gets a block of at least 3 MiB; the older block's unused end stays unused.
    blocks_.emplace_back(std::max(blocks_.empty() ? firstBlock_ : kLaterBlock, bytes));
    free_ = blocks_.back().Data();
    left_ = blocks_.back().Size();
  }
  char* piece = free_;
  free_ += bytes;
  left_ -= bytes;
  return piece;
}

}  // namespace quenvik
