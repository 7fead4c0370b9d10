// Memory cut from large mapped blocks in order and never given back piece by piece: for many
// small pieces that live as long as their owner (a list's path bytes, its row nodes). The
// first block is small and in ordinary pages, so a short list costs what it uses; later
// blocks are 2 MiB, in huge pages where the system gives them (ByteBlock).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "files/byte_block.h"

namespace quenvik {

class BlockArena {
 public:
  explicit BlockArena(std::size_t firstBlock) : firstBlock_(firstBlock) {}
  BlockArena(BlockArena&& other) noexcept
      : firstBlock_(other.firstBlock_),
        blocks_(std::exchange(other.blocks_, {})),
        free_(std::exchange(other.free_, nullptr)),
        left_(std::exchange(other.left_, 0)) {}
  BlockArena& operator=(BlockArena&& other) noexcept {
    firstBlock_ = other.firstBlock_;
    blocks_ = std::exchange(other.blocks_, {});
    free_ = std::exchange(other.free_, nullptr);
    left_ = std::exchange(other.left_, 0);
    return *this;
  }
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;

  // `bytes` (more than 0) of memory, valid while the arena lives; a piece larger than a block
  // gets a block of its own. Pieces follow each other as cut, so pieces of one size that is
  // a multiple of an alignment stay aligned to it (blocks start on a page).
  char* Cut(std::size_t bytes);

 private:
  static constexpr std::size_t kLaterBlock = std::size_t{2} << 20;

  std::size_t firstBlock_;
  std::vector<ByteBlock> blocks_;
  char* free_ = nullptr;  // the unused end of the last block
  std::size_t left_ = 0;  // its size
};

}  // namespace quenvik
