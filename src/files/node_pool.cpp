#include "files/node_pool.h"

namespace quenvik {

void* NodePool::Take(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargestNode) return nullptr;
  if (nodeBytes_ == 0) {
    // Whole max_align_t units, so every node stays aligned for what it holds.
    constexpr std::size_t unit = alignof(std::max_align_t);
    nodeBytes_ = (bytes + unit - 1) / unit * unit;
  }
  if (!NodeSized(bytes)) return nullptr;
  if (given_ != nullptr) {
    FreeNode* node = given_;
    given_ = node->next;
    return node;
  }
  ++cut_;
  return nodes_.Cut(nodeBytes_);
}

bool NodePool::Give(void* node, std::size_t bytes) {
  if (!NodeSized(bytes)) return false;
  auto* freed = static_cast<FreeNode*>(node);
  freed->next = given_;
  given_ = freed;
  return true;
}

}  // namespace quenvik
