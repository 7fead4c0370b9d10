#include "sheet/pixel_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace quenvik::sheet {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this, ordinary pages: a shot is a few hundred kilobytes.
constexpr size_t kHugeFrom = size_t{1} << 20;

// n bytes (rounded up to whole pages) from a huge page boundary, zeroed; nullptr on failure.
// Whole huge pages only where n covers them: the rest is in ordinary pages, so the memory
// used is what the picture needs.
uint8_t* MapHuge(size_t n, size_t* mapped_size) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t size = (n + page - 1) / page * page;
  void* p =
      ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* base = static_cast<uint8_t*>(p);
  const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(base) % kHugePage) % kHugePage;
  if (lead > 0) ::munmap(base, lead);
  if (kHugePage - lead > 0) ::munmap(base + lead + size, kHugePage - lead);
  // Advice only: where huge pages are off, this is ordinary memory.
  ::madvise(base + lead, size, MADV_HUGEPAGE);
  *mapped_size = size;
  return base + lead;
}

}  // namespace

PixelBuffer::PixelBuffer(const PixelBuffer& other) {
  Resize(other.size_);
  if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_);
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
  if (this != &other) {
    Resize(other.size_);
    if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_);
  }
  return *this;
}

PixelBuffer::~PixelBuffer() { Release(); }

void PixelBuffer::Release() {
  if (!data_) return;
  if (mapped_) {
    ::munmap(data_, capacity_);
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  size_ = capacity_ = 0;
  mapped_ = false;
}

void PixelBuffer::Reserve(size_t n) {
  if (n <= capacity_) return;
  size_t capacity = n;
  bool mapped = false;
  uint8_t* fresh = nullptr;
  if (n >= kHugeFrom) {
    fresh = MapHuge(n, &capacity);
    mapped = fresh != nullptr;
  }
  if (!fresh) {
    // calloc: fresh pages come zeroed without a pass over them.
    fresh = static_cast<uint8_t*>(std::calloc(n, 1));
    capacity = n;
  }
  if (!fresh) throw std::bad_alloc();
  if (size_ > 0) std::memcpy(fresh, data_, size_);
  const size_t size = size_;
  Release();
  data_ = fresh;
  size_ = size;
  capacity_ = capacity;
  mapped_ = mapped;
}

void PixelBuffer::Resize(size_t n) {
  // Fresh memory comes zeroed; bytes past the size in memory kept may hold an earlier,
  // larger picture's.
  const size_t stale_end = std::min(n, capacity_);
  Reserve(n);
  if (stale_end > size_) std::memset(data_ + size_, 0, stale_end - size_);
  size_ = n;
}

void PixelBuffer::Fill(size_t n, uint8_t value) {
  if (n > capacity_) Release();  // nothing to keep: no copy
  Reserve(n);
  std::memset(data_, value, n);
  size_ = n;
}

void PixelBuffer::swap(PixelBuffer& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  std::swap(mapped_, other.mapped_);
}

}  // namespace quenvik::sheet
