// An allocator for the nodes of a list container that grows by tens of thousands of entries
// at a time: nodes of one size come from large blocks of mapped memory (ByteBlock: huge pages
// from 2 MiB up) and freed ones are used again, instead of a heap allocation per node written
// into fresh memory. Every other request goes to the heap. Single-threaded, like its container.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "files/byte_block.h"

namespace quenvik {

class NodePool {
 public:
  // `bytes` of memory for the container's node size (the first small request sets it), or
  // nullptr for any other size, which the caller takes from the heap.
  void* Take(std::size_t bytes);
  // Gives back what Take returned for `bytes`; false for memory it never gave.
  bool Give(void* node, std::size_t bytes);

 private:
  static constexpr std::size_t kLargestNode = 1024;
  static constexpr std::size_t kFirstBlock = 64 * 1024;
  static constexpr std::size_t kLaterBlock = 2 * 1024 * 1024;

  struct FreeNode {
    FreeNode* next;
  };

  std::size_t nodeBytes_ = 0;
  std::vector<ByteBlock> blocks_;
  char* free_ = nullptr;  // the unused end of the last block
  std::size_t left_ = 0;
  FreeNode* given_ = nullptr;  // nodes given back
};

template <typename T>
class NodePoolAllocator {
 public:
  using value_type = T;
  // Containers with different pools swap them with their nodes; a move assignment moves
  // the elements into the target's own pool, so no pool ever frees another's nodes.
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::true_type;

  NodePoolAllocator() : pool_(std::make_shared<NodePool>()) {}
  template <typename U>
  NodePoolAllocator(const NodePoolAllocator<U>& other) noexcept : pool_(other.pool_) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (alignof(T) <= alignof(std::max_align_t)) {
      if (void* node = pool_->Take(bytes)) return static_cast<T*>(node);
    }
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (alignof(T) <= alignof(std::max_align_t) && pool_->Give(p, n * sizeof(T))) return;
    ::operator delete(p);
  }

  template <typename U>
  bool operator==(const NodePoolAllocator<U>& other) const noexcept {
    return pool_ == other.pool_;
  }

 private:
  template <typename U>
  friend class NodePoolAllocator;
  std::shared_ptr<NodePool> pool_;
};

}  // namespace quenvik
