// Memory for bytes written once and read many times, mapped from the system: its pages come
// in as first written, and from 2 MiB up in huge pages where the system gives them, one page
// fault per 2 MiB instead of one per 4 KiB. A drop of a hundred thousand files writes
// megabytes of paths into fresh memory, where those faults were a good part of its cost.
#pragma once

#include <cstddef>
#include <utility>

namespace quenvik {

class ByteBlock {
 public:
  ByteBlock() = default;
  // At least `size` bytes, zeroed (throws std::bad_alloc when the system has none).
  explicit ByteBlock(std::size_t size);
  ByteBlock(ByteBlock&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ByteBlock& operator=(ByteBlock&& other) noexcept {
    if (this != &other) {
      Free();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  ByteBlock(const ByteBlock&) = delete;
  ByteBlock& operator=(const ByteBlock&) = delete;
  ~ByteBlock() { Free(); }

  char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  void Free();

  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace quenvik
