// An allocator for the nodes of a list container that grows by tens of thousands of entries
// at a time: nodes of one size come from large blocks of mapped memory (ByteBlock: huge pages
// from 2 MiB up) and freed ones are used again, instead of a heap allocation per node written
// into fresh memory. Every other request goes to the heap. Single-threaded, like its container.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "files/block_arena.h"

namespace quenvik {

class NodePool {
 public:
  // `bytes` of memory for the container's node size (the first request sets it), or
  // nullptr for any other size, which the caller takes from the heap.
  void* Take(std::size_t bytes);
  // Takes back a node Take handed out for `bytes`; false for any other size, which the
  // caller gives back to the heap.
  bool Give(void* node, std::size_t bytes);
  // Nodes cut from new memory so far (freed ones handed out again are not counted).
  std::size_t Cut() const { return cut_; }

 private:
  static constexpr std::size_t kLargestNode = 1024;
  static constexpr std::size_t kFirstBlock = 64 * 1024;

  struct FreeNode {
    FreeNode* next;
  };
  // A request of the node size: nodes are rounded up to whole max_align_t units.
  bool NodeSized(std::size_t bytes) const {
    return bytes > 0 && bytes <= nodeBytes_ && bytes + alignof(std::max_align_t) > nodeBytes_;
  }

  std::size_t nodeBytes_ = 0;
  BlockArena nodes_{kFirstBlock};
  FreeNode* given_ = nullptr;  // nodes given back
  std::size_t cut_ = 0;
};

// Takes the nodes of `Pooled` (what the container holds) from the pool; what the container
// allocates for its own bookkeeping (a deque's map of nodes) comes from the heap.
template <typename T, typename Pooled = T>
class NodePoolAllocator {
 public:
  using value_type = T;
  // Containers with different pools swap them with their nodes; a move assignment moves
  // the elements into the target's own pool, so no pool ever frees another's nodes.
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::true_type;
  template <typename U>
  struct rebind {
    using other = NodePoolAllocator<U, Pooled>;
  };

  NodePoolAllocator() : pool_(std::make_shared<NodePool>()) {}
  template <typename U>
  NodePoolAllocator(const NodePoolAllocator<U, Pooled>& other) noexcept : pool_(other.pool_) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if constexpr (kPooled) {
      if (void* node = pool_->Take(bytes)) return static_cast<T*>(node);
    }
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (kPooled) {
      if (pool_->Give(p, n * sizeof(T))) return;
    }
    ::operator delete(p);
  }

  const NodePool& Pool() const { return *pool_; }

  template <typename U>
  bool operator==(const NodePoolAllocator<U, Pooled>& other) const noexcept {
    return pool_ == other.pool_;
  }

 private:
  template <typename U, typename V>
  friend class NodePoolAllocator;
  static constexpr bool kPooled =
      std::is_same_v<T, Pooled> && alignof(T) <= alignof(std::max_align_t);
  std::shared_ptr<NodePool> pool_;
};

}  // namespace quenvik
