#include "files/byte_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace quenvik {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

ByteBlock::ByteBlock(std::size_t size) {
  if (size == 0) return;
  const bool huge = size >= kHugePage;
  const std::size_t unit = huge ? kHugePage : static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  size = (size + unit - 1) / unit * unit;
  // A huge block is cut from a mapping one huge page longer, at a huge page boundary.
  const std::size_t extra = huge ? kHugePage : 0;
  void* p =
      ::mmap(nullptr, size + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  auto* base = static_cast<char*>(p);
  if (huge) {
    const std::size_t lead =
        (kHugePage - reinterpret_cast<std::uintptr_t>(base) % kHugePage) % kHugePage;
    if (lead > 0) ::munmap(base, lead);
    ::munmap(base + lead + size, extra - lead);
    base += lead;
    // Advice only: where huge pages are off, this is ordinary memory.
    ::madvise(base, size, MADV_HUGEPAGE);
  }
  data_ = base;
  size_ = size;
}

void ByteBlock::Free() {
  if (data_ != nullptr) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace quenvik
