#include "files/node_pool.h"

namespace quenvik {

void* NodePool::Take(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargestNode) return nullptr;
  if (nodeBytes_ == 0) {
    // Whole max_align_t units, so every node stays aligned for what it holds.
    constexpr std::size_t unit = alignof(std::max_align_t);
    nodeBytes_ = (bytes + unit - 1) / unit * unit;
  }
  if (bytes > nodeBytes_ || bytes + alignof(std::max_align_t) <= nodeBytes_) return nullptr;
  if (given_ != nullptr) {
    FreeNode* node = given_;
    given_ = node->next;
    return node;
  }
  if (left_ < nodeBytes_) {
    blocks_.reserve(blocks_.size() + 1);
    blocks_.emplace_back(blocks_.empty() ? kFirstBlock : kLaterBlock);
    free_ = blocks_.back().Data();
    left_ = blocks_.back().Size();
  }
  ++cut_;
  void* node = free_;
  free_ += nodeBytes_;
  left_ -= nodeBytes_;
  return node;
}

bool NodePool::Give(void* node, std::size_t bytes) {
  if (nodeBytes_ == 0 || bytes == 0 || bytes > nodeBytes_ ||
      bytes + alignof(std::max_align_t) <= nodeBytes_) {
    return false;
  }
  auto* freed = static_cast<FreeNode*>(node);
  freed->next = given_;
  given_ = freed;
  return true;
}

}  // namespace quenvik
